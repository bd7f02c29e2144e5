/*
 * Builds the caption texts for the picture count and the current picture, both putting their
 * numbers through the same locale grouping.
 */
#include "PictureLabels.h"

// The locale's own number options decide: the C locale has no grouping.
QString FormatThousands(qint64 n, const QLocale& locale) {
    return locale.toString(n);
}

QString LoadedPicturesCountText(qint64 count, const QLocale& locale) {
    return QStringLiteral("There are ") + FormatThousands(count, locale) +
           QStringLiteral(" picture ready to be used as wallpapers");
}

QString CurrentPictureLabelText(const QString& currentPicture, qsizetype index,
                                const QLocale& locale) {
    // Without a slash this is -1, so the name below is the whole text and the directory is empty.
    const qsizetype slash = currentPicture.lastIndexOf(u'/');
    // People count from 1: index 0 reads "1" and index 1233 reads "1,234" in an English locale.
    const QString indexText = index < 0 ? QStringLiteral("not in list")
                                        : FormatThousands(static_cast<qint64>(index) + 1, locale);
    return QStringLiteral("Current picture (index ") + indexText + QStringLiteral(") \"") +
           currentPicture.mid(slash + 1) + QStringLiteral("\" in \"") +
           currentPicture.left(slash + 1) + u'"';
}
