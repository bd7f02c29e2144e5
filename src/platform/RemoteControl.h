#pragma once

#include <QObject>

#include <memory>

// The running program's presence on the session bus, through which a later start (and, later,
// other programs) reach it.
class TRemoteControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Offers this program to others; false when there is no session bus or another process
    // already owns the name.
    virtual bool Publish() = 0;
    // Asks the program that owns the name to show its window; false when none answered.
    virtual bool ActivateRunning() = 0;

signals:
    // A later start asked for the window.
    void ActivationRequested();
};

// The session bus's, or one that reaches nobody where the program is built without D-Bus.
std::unique_ptr<TRemoteControl> CreateRemoteControl();
