#pragma once

#include <QtGlobal>

// PATH_MAX: a stored path up to this length is taken whole, never cut or dropped.
constexpr qsizetype MaxPathLength = 4096;
