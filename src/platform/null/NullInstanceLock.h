#pragma once

#include "InstanceLock.h"

// A platform without a lock: every start runs.
class TNullInstanceLock final : public TInstanceLock {
public:
    bool IsHeldElsewhere(const QString&) override { return false; }
    void Release() override {}
};
