// The process's scheduling priority: the lowest one lets a long conversion
// run without slowing what the user does meanwhile.
#pragma once

namespace platform {

// Lowers the priority of the calling thread and of every thread it starts
// afterwards to the lowest one. Answers 0 or the system error code.
int LowerToIdlePriority();
// The calling thread's nice value (for tests).
int CurrentNiceValue();

}  // namespace platform
