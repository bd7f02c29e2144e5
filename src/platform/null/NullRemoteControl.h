#pragma once

#include "RemoteControl.h"

// No session bus: the program is reachable only through its own window and tray icon.
class TNullRemoteControl final : public TRemoteControl {
public:
    using TRemoteControl::TRemoteControl;

    bool Publish() override { return false; }
    bool ActivateRunning() override { return false; }
    void AnnounceWallpaperChange(const QString&) override {}
    TRemoteAnswer CallRunning(const QString&) override { return Unreachable(); }
    TRemoteAnswer ReadRunning(const QString&) override { return Unreachable(); }

private:
    static TRemoteAnswer Unreachable() {
        return {TRemoteAnswer::NoBus, QStringLiteral("this build has no D-Bus support")};
    }
};
