#pragma once

#include <memory>

// Whether the machine runs on its AC line, asked at the moment of use.
class TPowerStatus {
public:
    virtual ~TPowerStatus() = default;

    // True on the AC line, and where the platform cannot tell; false on battery.
    virtual bool IsAcLineOnline() const = 0;
};

// The system's power status (on Linux, /sys/class/power_supply).
std::unique_ptr<TPowerStatus> CreatePowerStatus();
