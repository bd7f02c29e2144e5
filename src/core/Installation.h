#pragma once

#include <QString>

class TInstallManifest;

// Puts a package copied into staged (a folder beside target) in place as target: renamed to
// it when target is new, else moved into it entry by entry, each replacing the entry of the
// same name, so that what only the old installation has (the options file) stays. staged is
// gone afterwards. A symbolic link in target's place is replaced, never followed. Reporting
// operation.
void PlaceInstallation(const QString& staged, const QString& target);

// Deletes from directory what the manifest lists and the program's own settings files (the
// options file and its copies set aside, the error log), then each listed folder, the skin
// folder and directory itself once empty, and the desktop entries and menu folder made elsewhere.
// Files that nobody listed stay, and so do their folders. Links are deleted, never followed.
// Deletion failures are logged, not reported.
void DeleteInstallation(const QString& directory, const TInstallManifest& manifest);
