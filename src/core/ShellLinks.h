#pragma once

#include <QString>

// Makes a shortcut to target: the arguments, the target's folder as working path when asked,
// started minimized when asked. A program file holds no icon here, so the caller may name one
// (a file, or a name from the icon theme). Reporting operation.
void CopyFileAsLink(const QString& target, const QString& linkPath, bool overwrite,
                    const QString& arguments, bool workingPathFromTarget, bool runMinimized,
                    const QString& iconPath = QString());
// A shortcut that passes arguments, started in the target's folder. Reporting operation.
void CopyFileAsLinkWithParam(const QString& target, const QString& linkPath,
                             const QString& arguments, bool overwrite,
                             const QString& iconPath = QString());
// Keeps the shortcut folder + target's name + ".desktop" present and up to date with target,
// arguments, description and the minimized start while wanted, or deletes it. An entry that
// cannot be read is replaced. Showing operation ("Failed to create link.").
void MakeLinkByStatus(const QString& folder, const QString& target, const QString& arguments,
                      const QString& description, bool runMinimized, bool wanted);
