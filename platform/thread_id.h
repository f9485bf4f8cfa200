// The operating system's number for the calling thread.
#pragma once

namespace platform {

// Distinct for every live thread of the system; what process listings show.
unsigned long CurrentThreadId();

}  // namespace platform
