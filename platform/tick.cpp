/*
 * Reads the steady clock in milliseconds; the 32-bit form wraps every 2^32 ms, about 49.7 days.
 */
#include "platform/tick.h"

#include <chrono>

namespace platform {

uint64_t TickMs64() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

uint32_t TickMs() { return static_cast<uint32_t>(TickMs64()); }

}  // namespace platform
