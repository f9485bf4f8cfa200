// The program's waiter (app/core/background_wait.h): while the worker runs,
// the caller's thread turns a local event loop that delivers painting,
// timers and queued calls but holds back key presses and mouse clicks
// (QEventLoop::ExcludeUserInputEvents) until the work has ended.
//
// Threads: Run on the thread that owns the event loop (the user interface
// thread); the worker only raises a flag when it ends, which the loop looks
// at every few milliseconds.
#pragma once

#include "app/core/background_wait.h"

namespace app {

class EventLoopWaiter : public BackgroundWaiter {
 public:
  void Run(const std::function<void()>& work) override;
};

}  // namespace app
