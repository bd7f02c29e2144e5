#pragma once

#include <QLocale>
#include <QString>

// n grouped by the locale's thousands separator, no decimals ("1,234").
QString FormatThousands(qint64 n, const QLocale& locale = QLocale());

// Caption of LoadedPicturesCountLabel.
QString LoadedPicturesCountText(qint64 count, const QLocale& locale = QLocale());
// Caption of LastPictureLabel: the current picture, its index (or "not in list" for -1),
// file name and directory.
QString CurrentPictureLabelText(const QString& currentPicture, qsizetype index,
                                const QLocale& locale = QLocale());
