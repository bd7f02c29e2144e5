#pragma once

#include <QString>

// The user guide "Help.html": beside the program (self-installed, portable, the build tree), or
// in share/doc/tapestrymix/ of the prefix the program was installed into. The path is where the
// guide belongs, whether or not it is there.
QString HelpFileFor(const QString& programDirectory);
QString GetHelpFile(); // for the running program
