#pragma once

#include "RemoteControl.h"

// No session bus: the program is reachable only through its own window and tray icon.
class TNullRemoteControl final : public TRemoteControl {
public:
    using TRemoteControl::TRemoteControl;

    bool Publish() override { return false; }
    bool ActivateRunning() override { return false; }
    void AnnounceWallpaperChange(const QString&) override {}
};
