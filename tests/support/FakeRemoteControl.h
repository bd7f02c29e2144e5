#pragma once

#include "RemoteControl.h"

#include <QStringList>

// A session bus in the test's hands: whether the name can be had, whether a running program
// answers, and a later start's request (Activate()).
class TFakeRemoteControl final : public TRemoteControl {
public:
    bool Publish() override {
        Published = NameFree;
        return Published;
    }
    bool ActivateRunning() override {
        ++Activations;
        return RunningAnswers;
    }
    void AnnounceWallpaperChange(const QString& path) override { Announced.append(path); }
    void Activate() { emit ActivationRequested(); }

    bool NameFree = true;
    bool RunningAnswers = false;
    bool Published = false;
    int Activations = 0;
    QStringList Announced;
};
