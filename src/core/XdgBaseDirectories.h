#pragma once

#include <QString>

// The user's base folders by the XDG Base Directory rules, without a trailing "/": the
// variable when it holds an absolute path, else the default below the home folder. A relative
// value is ignored, as the rules say: it would put files below whatever folder the program
// happened to start in, and hand relative paths to other programs.
QString XdgDataHome();   // $XDG_DATA_HOME, or ~/.local/share
QString XdgConfigHome(); // $XDG_CONFIG_HOME, or ~/.config
