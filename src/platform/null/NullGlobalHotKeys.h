#pragma once

#include "GlobalHotKeys.h"

// A session without global keys: every registration fails, nothing is ever pressed.
class TNullGlobalHotKeys final : public TGlobalHotKeys {
public:
    using TGlobalHotKeys::TGlobalHotKeys;

    bool Register(int, QChar, TModifiers) override { return false; }
    void Unregister(int) override {}
};
