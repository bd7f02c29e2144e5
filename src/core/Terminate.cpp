#include "Terminate.h"

#include "FunStatContext.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdlib>
#include <exception>

void TerminateProgramFun() {
    try {
        const QString file = SourceFileName(__FILE__);
        const QString function = QStringLiteral("TerminateProgramFun");
        const QString description =
            QStringLiteral("Abort intercepted.\r\nProgram must be terminated.");
        const int line = __LINE__;
        FunStatContext.Set(file, function, line, fsError, description, QString(), QString(), 0);
        FunStatContext.SetShowContext(file, function, line);
        // Windows live on the user-interface thread only; from any other thread just end.
        const QCoreApplication* app = QCoreApplication::instance();
        if (!app || app->thread() == QThread::currentThread())
            FunStatContext.Show(description);
        FunStatContext.Reset(fsPerfect);
    } catch (...) {
    }
    // Nothing more may run: no static destructors, no atexit handlers.
    std::_Exit(1);
}

void InstallTerminateHandler() {
    std::set_terminate(TerminateProgramFun);
}
