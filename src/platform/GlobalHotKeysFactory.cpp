#include "GlobalHotKeys.h"

#include "null/NullGlobalHotKeys.h"

std::unique_ptr<TGlobalHotKeys> CreateGlobalHotKeys() {
    return std::make_unique<TNullGlobalHotKeys>();
}
