// A monotonic millisecond clock, for elapsed-time arithmetic only.
#pragma once

#include <cstdint>

namespace platform {

uint32_t TickMs();  // wraps like a 32-bit millisecond counter
uint64_t TickMs64();

}  // namespace platform
