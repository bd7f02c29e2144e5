#pragma once

#include "PowerStatus.h"

// A platform that cannot tell its power source counts as being on the AC line.
class TNullPowerStatus final : public TPowerStatus {
public:
    bool IsAcLineOnline() const override { return true; }
};
