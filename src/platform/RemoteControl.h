#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// What a request to the running program came to.
struct TRemoteAnswer {
    enum TStatus { Done, NotRunning, NoBus, Failed };
    TStatus Status = Done;
    // The value read; for NoBus and Failed the reason.
    QString Text;
};

// The running program's presence on the session bus, through which a later start, other
// programs and the user's own key bindings reach it.
class TRemoteControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Offers this program to others; false when there is no session bus or another process
    // already owns the name.
    virtual bool Publish() = 0;
    // Asks the program that owns the name to show its window; false when none answered.
    virtual bool ActivateRunning() = 0;
    // Calls a method of the running program's interface (Next, Previous, Random, Redraw,
    // ShowWindow) and waits for its answer; never starts a program.
    virtual TRemoteAnswer CallRunning(const QString& method) = 0;
    // Reads a text property (CurrentPicture) of the running program; never starts one.
    virtual TRemoteAnswer ReadRunning(const QString& property) = 0;
    // Tells every listener which picture it should show; nothing without a bus.
    virtual void AnnounceWallpaperChange(const QString& path) = 0;

    // What the properties CurrentPicture and CurrentPictures (output name -> path) read.
    std::function<QString()> CurrentPicture;
    std::function<QMap<QString, QString>()> CurrentPictures;

signals:
    // A later start asked for the window.
    void ActivationRequested();
    // The user's own bindings: the same as the labels "Next", "Previous", "Random",
    // "Redraw wallpaper", and a left click on the tray icon.
    void NextRequested();
    void PreviousRequested();
    void RandomRequested();
    void RedrawRequested();
    void ShowWindowRequested();
};

// The session bus's, or one that reaches nobody where the program is built without D-Bus.
std::unique_ptr<TRemoteControl> CreateRemoteControl();
