#pragma once

#include "InstanceLock.h"

#include <QStringList>

// An instance lock that another process holds when the test says so.
class TFakeInstanceLock final : public TInstanceLock {
public:
    bool IsHeldElsewhere(const QString& name) override {
        Asked << name;
        Held = !HeldElsewhere;
        return HeldElsewhere;
    }
    void Release() override { Held = false; }

    bool HeldElsewhere = false;
    bool Held = false; // by this process
    QStringList Asked;
};
