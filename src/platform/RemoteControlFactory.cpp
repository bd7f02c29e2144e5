#include "RemoteControl.h"

#include "null/NullRemoteControl.h"

std::unique_ptr<TRemoteControl> CreateRemoteControl() {
    return std::make_unique<TNullRemoteControl>();
}
