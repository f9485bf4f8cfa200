// An automatically resetting event: Set wakes one Wait, which clears it.
// Once closed, every Wait fails at once, which is how a waiting thread
// learns that it is to end.
#pragma once

#include <condition_variable>
#include <mutex>

namespace converter {

class WakeEvent {
 public:
  void Set();
  // Waits without time limit until set; false once the event is closed.
  bool Wait();
  void Close();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
  bool closed_ = false;
};

}  // namespace converter
