/*
 * Supplies the power source object for a platform that reports none.
 */
#include "null/NullPowerStatus.h"

std::unique_ptr<TPowerStatus> CreatePowerStatus() {
    return std::make_unique<TNullPowerStatus>();
}
