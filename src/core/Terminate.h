#pragma once

// The process's terminate handler: shows "Abort intercepted." in the error dialog and ends the
// process with exit code 1.
[[noreturn]] void TerminateProgramFun();

// Installs TerminateProgramFun with std::set_terminate.
void InstallTerminateHandler();
