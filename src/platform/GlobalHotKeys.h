#pragma once

#include <QChar>
#include <QObject>

#include <memory>

// Keys that reach the program whatever window has the focus: a letter with Ctrl+Shift or with
// Ctrl+Alt.
class TGlobalHotKeys : public QObject {
    Q_OBJECT
public:
    enum class TModifiers { ControlShift, ControlAlt };

    using QObject::QObject;

    // Takes the letter ("A" to "Z") with the modifiers under id, in place of what id held. False
    // when it cannot be had: another program holds the combination, or the session has no
    // global keys (Wayland).
    virtual bool Register(int id, QChar letter, TModifiers modifiers) = 0;
    // Gives the key of id back; nothing when id holds none.
    virtual void Unregister(int id) = 0;

signals:
    void Pressed(int id);
};

// The session's global keys: X11 key grabs, or none.
std::unique_ptr<TGlobalHotKeys> CreateGlobalHotKeys();
