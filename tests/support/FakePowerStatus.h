#pragma once

#include "PowerStatus.h"

// A power source the test switches.
class TFakePowerStatus final : public TPowerStatus {
public:
    bool IsAcLineOnline() const override {
        ++Queries;
        return Online;
    }

    bool Online = true;
    mutable int Queries = 0;
};
