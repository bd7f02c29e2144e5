#pragma once

#include <QDBusAbstractAdaptor>

class TRemoteControl;

// The interface org.tapestrymix.Tapestrymix of the program's object on the session bus.
class TRemoteControlAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tapestrymix.Tapestrymix")
public:
    explicit TRemoteControlAdaptor(TRemoteControl* control);

public slots:
    // A later start asks for the window; the program shows it when it has no tray icon.
    void Activate();

private:
    TRemoteControl* m_control;
};
