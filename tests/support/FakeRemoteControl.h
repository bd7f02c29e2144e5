#pragma once

#include "RemoteControl.h"

#include <QStringList>

// A session bus in the test's hands: whether the name can be had, whether a running program
// answers, a later start's request (Activate()), and the command line's requests.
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
    TRemoteAnswer CallRunning(const QString& method) override {
        Calls.append(method);
        return Answer;
    }
    TRemoteAnswer ReadRunning(const QString& property) override {
        Calls.append(property);
        return Answer;
    }

    bool NameFree = true;
    bool RunningAnswers = false;
    bool Published = false;
    int Activations = 0;
    QStringList Announced;
    // What CallRunning and ReadRunning answer, and what they were asked.
    TRemoteAnswer Answer;
    QStringList Calls;
};
