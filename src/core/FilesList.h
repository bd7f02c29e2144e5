#pragma once

#include "PathList.h"

#include <QString>
#include <QStringList>

#include <stop_token>

// The directory text with a trailing "/" added when missing: the start of every path that
// LoadFilesList appends for that directory.
QString DirectoryPrefix(const QString& directory);

// Appends the full paths of the files of directory (and of its subdirectories when recursive)
// whose names match pattern (";"-separated wildcards, case ignored; empty: every file).
// Hidden entries (names starting with ".") and names that are not UTF-8 are skipped; symbolic
// links are followed, each directory is walked once, file systems of the system never. A directory
// that cannot be read records "Failed to load directory." with the directory and errno; the walk
// goes on with the others. Reporting operation.
void LoadFilesList(const QString& directory, const QString& pattern, QStringList& list,
                   bool recursive);
// The same walk, appending to a packed list (the full rescan); a stop request ends it at the
// next entry, with what it found so far.
void LoadFilesList(const QString& directory, const QString& pattern, TPathList& list,
                   bool recursive, std::stop_token stop = {});
