#pragma once

#include <QApplication>

// The application object: an exception that escapes an event handler is shown through
// TFunStatContext::OnApplicationException instead of ending the program. It names the
// program's desktop entry, org.tapestrymix.Tapestrymix.
class TApplication final : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
