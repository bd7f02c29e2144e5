/*
 * Checks that a label breaks a word too long for its width, first by the heights it reports and
 * then by the pixels it draws.
 */
#include "WrappingLabel.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {
// A long path has no blank to wrap at: it must still wrap inside the label, not widen it.
TEST(WrappingLabelTest, LongWordsWrapInsideTheLabel) {
    TWrappingLabel label(QStringLiteral("LastPictureLabel"));
    label.setContentsMargins(0, 0, 0, 0);
    label.setText(QStringLiteral("in \"/") + QString(60, u'x') + u'"');
    const int line = label.fontMetrics().height();
    // No minimum width, so a long word can't force a layout wider.
    EXPECT_EQ(label.minimumSizeHint().width(), 0);
    EXPECT_GE(label.heightForWidth(100), 3 * line);
    // At 2000 pixels the whole text fits on one line, so the height must also shrink again.
    EXPECT_LT(label.heightForWidth(2000), 2 * line);

    label.resize(100, label.heightForWidth(100));
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    int inkedRows = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        // A row counts as inked at its first pixel that isn't white.
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixelColor(x, y) != QColor(Qt::white);
        inkedRows += inked;
    }
    // Two lines of text could ink at most 2 * line rows, so more than that needs a third.
    EXPECT_GT(inkedRows, 2 * line) << "text drawn on three lines or more";
}
} // namespace
