#include "Application.h"

#include "FunStatContext.h"
#include "Operation.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Desktops tie the windows to the menu entry by it (the Wayland app id; GNOME's icon).
    setDesktopFileName(QStringLiteral("org.tapestrymix.Tapestrymix"));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const TException& e) {
        TFunStatContext::OnApplicationException(e.Message());
    } catch (const std::exception& e) {
        TFunStatContext::OnApplicationException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        TFunStatContext::OnApplicationException(QStringLiteral("Unknown exception."));
    }
    return false;
}
