#pragma once

#include <QLabel>

// A plain-text label that wraps at word boundaries and, where a word is wider than the label
// (a long path), inside the word, so that no part of the text is cut off.
class TWrappingLabel final : public QLabel {
    Q_OBJECT
public:
    TWrappingLabel(const QString& objectName, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the text out in lines of at most width pixels; returns its height.
    int Layout(class QTextLayout& layout, int width) const;
};
