#pragma once

#include "NotificationAreaWatch.h"

// A notification area that appears when the test says so.
class TFakeNotificationAreaWatch final : public TNotificationAreaWatch {
public:
    void Appear() { emit Appeared(); }
};
