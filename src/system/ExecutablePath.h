#pragma once

#include <QString>

// The full path of the running program file as the system knows it; empty when it cannot tell.
QString RunningExecutablePath();
