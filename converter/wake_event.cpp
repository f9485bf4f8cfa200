/*
 * Keeps the event's state under one mutex. Wait consumes a Set, and Close wakes every waiter; a
 * closed event wins over a pending Set.
 */
#include "converter/wake_event.h"

namespace converter {

void WakeEvent::Set() {
  std::lock_guard lock(mutex_);
  set_ = true;
  changed_.notify_one();
}

bool WakeEvent::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return set_ || closed_; });
  if (closed_) return false;
  set_ = false;
  return true;
}

void WakeEvent::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

}  // namespace converter
