#pragma once

#include "DesktopEntry.h"

class TLinkFile;

// How a shortcut starts its reference: a program runs with the arguments; any other file
// (a document, a folder) opens in its default application through xdg-open.
enum class TLinkTarget { Program, Document };

// The desktop entry of a shortcut named name. atLogin adds the keys that desktops read from
// autostart entries.
TDesktopEntry LinkFileToEntry(const TLinkFile& record, const QString& name, TLinkTarget target,
                              bool atLogin);
// The record held by a desktop entry, paths as written. False with the failure message of the
// part that could not be read; reason tells what was wrong with it.
bool LinkFileFromEntry(const TDesktopEntry& entry, TLinkFile* record, QString* failure,
                       QString* reason);
// A desktop entry holds no control character but tab, newline and carriage return: the failure
// message of the first field that holds one, or empty when every field can be written.
QString LinkFileFieldFailure(const TLinkFile& record);
