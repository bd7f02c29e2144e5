#pragma once

#include <QLabel>

// A link-style label that acts like a button: underlined on hover, a click emits clicked().
class TActionLabel final : public QLabel {
    Q_OBJECT
public:
    TActionLabel(const QString& objectName, const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetUnderlined(bool underlined);
};
