#pragma once

#include "PathList.h"

#include <QLocale>
#include <QStringList>

// Sorts paths by the locale's order with letter case ignored, ties broken by the exact text,
// and drops exact duplicates. Every path starts with the same first prefixLength characters,
// which are left out of the comparison: they end in a delimiter, so the order is the same.
void SortPathList(QStringList& paths, qsizetype prefixLength, const QLocale& locale = QLocale());
// The same for the entries from `from` on; prefixLength counts bytes.
void SortPathList(TPathList& paths, qsizetype from, qsizetype prefixLength,
                  const QLocale& locale = QLocale());
