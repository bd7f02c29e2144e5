#pragma once

#include <QLabel>

// A link-style label that acts like a button: underlined on hover, a click, Enter or Space
// emits clicked(). Reachable with Tab, framed while it has the focus, and shown to screen
// readers as a link with a press action.
class TActionLabel final : public QLabel {
    Q_OBJECT
public:
    TActionLabel(const QString& objectName, const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetUnderlined(bool underlined);
};
