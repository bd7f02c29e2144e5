#pragma once

#include <cstddef>

// Fills the buffer from the system's cryptographic random source without waiting for it;
// false when it gave fewer bytes.
bool FillSecureRandom(void* buffer, std::size_t size);
