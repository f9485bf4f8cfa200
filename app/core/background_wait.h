// Waiting for long work without freezing the window. A long folder walk or
// copy runs on a worker thread while the caller waits for it; the program's
// waiter keeps the window painting and its timers ticking meanwhile, but
// holds back every key press and mouse click until the work has ended.
//
// Threads: Run is called on the calling (user interface) thread and returns
// once `work` has ended on its own new worker thread, rethrowing on the
// caller's thread whatever `work` threw. The worker shares nothing with the
// caller but what `work` captures; the caller touches none of it until Run
// returns (thread start and join order the two).
//
// While any Run is under way WaitUnderWay() answers true, on every thread.
// Timer handlers check it first and return at once: their events still
// arrive during the wait, and their work would otherwise run in the middle
// of the work being waited for.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace app {

inline std::atomic<int> waits_under_way{0};

inline bool WaitUnderWay() { return waits_under_way.load() > 0; }

// Marks a wait under way for its lifetime.
class WaitScope {
 public:
  WaitScope() { ++waits_under_way; }
  ~WaitScope() { --waits_under_way; }
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;
};

class BackgroundWaiter {
 public:
  virtual ~BackgroundWaiter() = default;
  virtual void Run(const std::function<void()>& work) = 0;
};

// Starts `work` on a new thread; `ended` runs on that thread once it has
// ended, however it ended. A failure is left in `failure`.
inline std::thread StartWorker(const std::function<void()>& work, std::exception_ptr& failure,
                               std::function<void()> ended) {
  return std::thread([&work, &failure, ended = std::move(ended)] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    ended();
  });
}

// The waiter without an event loop: it just joins the worker (tests,
// console tools).
class JoiningWaiter : public BackgroundWaiter {
 public:
  void Run(const std::function<void()>& work) override {
    WaitScope scope;
    std::exception_ptr failure;
    StartWorker(work, failure, [] {}).join();
    if (failure) std::rethrow_exception(failure);
  }
};

}  // namespace app
