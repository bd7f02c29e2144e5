#pragma once

#include <QString>

// The folder of the wallpaper bitmap: $XDG_DATA_HOME/Tapestrymix/ (usually
// ~/.local/share/Tapestrymix/), created when missing, with a trailing "/". On failure returns
// an empty text and reports "Failed to get path.". Reporting operation.
QString GetOperatorPath();
