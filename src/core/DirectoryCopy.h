#pragma once

#include <QString>

// Copies the folder source into destination (created when missing), its subfolders too,
// replacing files of the same name; hidden entries (names starting with ".") stay behind.
// Symbolic links are copied as links, never followed: one that leads inside the source leads
// to the same place inside the copy, one that leads out of it is left out, and a warning lists
// those. A folder that cannot be copied at any depth shows "Failed to process directory." at
// once; only the top folder's failure is reported. A destination inside the source is refused
// before anything is written. Reporting operation.
void CopyDeleteDirectory(const QString& source, const QString& destination);
// Deletes a folder with everything in it, hidden entries included, ignoring what cannot be
// deleted. Symbolic links are deleted, never followed. Reporting operation.
void DeleteDirectoryNoErrors(const QString& directory);
// Renames from to to; with replace an existing to (another file) is deleted first.
// Reporting operation.
void MyRenameFile(const QString& from, const QString& to, bool replace);
