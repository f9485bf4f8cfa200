/*
 * Carries notifications from the worker to the client's thread through one mutex-guarded queue.
 * Posting appends entries with increasing ids and blocks for room once kCapacity are queued. Poll
 * and Synchronize pop entries through Step, which hands each one to the handler without the lock
 * and advances accepted_through_ when the handler answers 1. A refused entry is parked in pending_
 * and offered first next time. kEnd entries never reach the handler; they only advance the
 * finished sequence. Cancel wakes every wait, and Reset empties the queue and sequences while
 * marking every id issued so far as accepted.
 */
#include "speech/synth/notifier.h"

#include <chrono>
#include <thread>

#include "speech/common/synth_result.h"

namespace vox {

void Notifier::Register(NotificationHandler handler, void* instanceData, int message) {
  std::lock_guard lock(mutex_);
  handler_ = handler;
  instance_data_ = instanceData;
  message_ = message;
}

int Notifier::Message() const {
  std::lock_guard lock(mutex_);
  return message_;
}

uint32_t Notifier::IssueSequence() {
  std::lock_guard lock(mutex_);
  // The first sequence is 1, since last_issued_ begins at 0 and Reset sets it back to 0.
  return ++last_issued_;
}

uint32_t Notifier::LastIssued() const {
  std::lock_guard lock(mutex_);
  return last_issued_;
}

uint32_t Notifier::LastFinished() const {
  std::lock_guard lock(mutex_);
  return last_finished_;
}

bool Notifier::Outstanding() const {
  std::lock_guard lock(mutex_);
  return last_finished_ != last_issued_;
}

bool Notifier::Enqueue(std::unique_lock<std::mutex>& lock, const Notification& n, uint64_t* id) {
  // A cancelled notifier skips this wait, and the entry is dropped just below.
  if (!cancelled_ && queue_.size() >= kCapacity) {
    // Waiting for half the queue rather than one slot lets the worker post
    // a run of entries per wake instead of trading one for one.
    ++room_waiters_;
    room_.wait(lock, [&] { return cancelled_ || queue_.size() <= kCapacity / 2; });
    --room_waiters_;
  }
  if (cancelled_) return false;
  *id = next_id_++;
  // Only the client waits for entries, and only on an empty queue: waking it
  // for every entry would cost the worker a switch per phoneme record.
  const bool was_empty = queue_.empty();
  queue_.push_back(Entry{n, *id});
  if (was_empty) entries_.notify_all();
  return true;
}

bool Notifier::Post(const Notification& notification) {
  std::unique_lock lock(mutex_);
  uint64_t id = 0;
  return Enqueue(lock, notification, &id);
}

bool Notifier::PostAndWait(const Notification& notification) {
  std::unique_lock lock(mutex_);
  uint64_t id = 0;
  if (!Enqueue(lock, notification, &id)) return false;
  return WaitUntilAccepted(lock, id);
}

uint64_t Notifier::Send(const Notification& notification, bool wait) {
  std::unique_lock lock(mutex_);
  // Id 0 is never issued, because next_id_ starts at 1, so 0 can mean not sent.
  if (!wait && (cancelled_ || queue_.size() >= kCapacity)) return 0;
  uint64_t id = 0;
  return Enqueue(lock, notification, &id) ? id : 0;
}

bool Notifier::SendAll(std::deque<Notification>& notifications, bool wait) {
  std::unique_lock lock(mutex_);
  while (!notifications.empty()) {
    if (!wait && (cancelled_ || queue_.size() >= kCapacity)) return false;
    uint64_t id = 0;
    Enqueue(lock, notifications.front(), &id);  // with `wait`, fails only once cancelled
    notifications.pop_front();
  }
  return true;
}

bool Notifier::IsAccepted(uint64_t id) const {
  std::lock_guard lock(mutex_);
  // Entries are accepted in queue order, so one high-water mark covers every earlier id.
  return accepted_through_ >= id;
}

bool Notifier::WaitAccepted(uint64_t id) {
  std::unique_lock lock(mutex_);
  return WaitUntilAccepted(lock, id);
}

bool Notifier::WaitUntilAccepted(std::unique_lock<std::mutex>& lock, uint64_t id) {
  const auto awaited = awaited_.insert(id);
  accepted_.wait(lock, [&] { return cancelled_ || accepted_through_ >= id; });
  awaited_.erase(awaited);
  return !cancelled_;
}

bool Notifier::Deliver(std::unique_lock<std::mutex>& lock, const Entry& entry) {
  NotificationHandler handler = handler_;
  void* data = instance_data_;
  if (handler == nullptr) return true;
  // The lock is released so the handler can call back into the notifier, as a Reset from the
  // callback does.
  lock.unlock();
  const int answer = handler(data, entry.notification);
  lock.lock();
  return answer == 1;
}

void Notifier::Accepted(uint64_t id) {
  if (id > accepted_through_) accepted_through_ = id;
  // awaited_ is sorted, so if its smallest id is not yet covered, no waiter can go on.
  if (!awaited_.empty() && accepted_through_ >= *awaited_.begin()) accepted_.notify_all();
}

std::optional<int> Notifier::Step(std::unique_lock<std::mutex>& lock, bool wait) {
  if (paused_) return kStatePaused;
  // With no outstanding request, queued entries stay undelivered until a new sequence is issued.
  if (last_finished_ == last_issued_) return kStateIdle;
  if (pending_) {
    const Entry entry = *pending_;
    const uint64_t resets = resets_;
    const bool accepted = Deliver(lock, entry);
    // A stop from inside the client's callback has emptied everything.
    if (resets != resets_) return std::nullopt;
    if (!accepted) return kStateBusy;
    pending_.reset();
    Accepted(entry.id);
  }
  if (queue_.empty()) {
    if (!wait) return kStateBusy;
    entries_.wait(lock, [&] { return cancelled_ || paused_ || !queue_.empty(); });
    if (cancelled_) return kSynthNoResources;
    return std::nullopt;
  }
  const Entry entry = queue_.front();
  queue_.pop_front();
  if (room_waiters_ > 0 && queue_.size() <= kCapacity / 2) room_.notify_all();
  if (entry.notification.kind == NotificationKind::kEnd) {
    last_finished_ = static_cast<uint32_t>(entry.notification.value);
    Accepted(entry.id);
    // With sequences 1 and 2 issued, kEnd for 1 answers nothing and Step goes on; kEnd for 2
    // answers kStateFinished.
    return last_finished_ == last_issued_ ? std::optional<int>(kStateFinished) : std::nullopt;
  }
  const uint64_t resets = resets_;
  const bool accepted = Deliver(lock, entry);
  if (resets != resets_) return std::nullopt;
  if (!accepted) {
    // The entry is already off the queue, so pending_ keeps it for the next Step.
    pending_ = entry;
    return kStateBusy;
  }
  Accepted(entry.id);
  return std::nullopt;
}

int Notifier::Poll() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (std::optional<int> state = Step(lock, false)) return *state;
  }
}

int Notifier::Synchronize() {
  std::unique_lock lock(mutex_);
  for (;;) {
    std::optional<int> state = Step(lock, true);
    if (!state) continue;
    // With wait set, Step answers kStateBusy only for a refused entry.
    if (*state != kStateBusy) return *state;
    // Not accepted: offer it again after the retry interval.
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
    lock.lock();
  }
}

bool Notifier::Paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void Notifier::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
  entries_.notify_all();
}

void Notifier::Cancel(bool cancelled) {
  std::lock_guard lock(mutex_);
  cancelled_ = cancelled;
  NotifyAll();
}

void Notifier::Reset() {
  std::lock_guard lock(mutex_);
  queue_.clear();
  pending_.reset();
  last_issued_ = 0;
  last_finished_ = 0;
  // Every id handed out so far counts as accepted, which releases PostAndWait; next_id_ keeps
  // counting, so later ids never match dropped ones.
  accepted_through_ = next_id_ - 1;
  ++resets_;
  NotifyAll();
}

void Notifier::NotifyAll() {
  entries_.notify_all();
  room_.notify_all();
  accepted_.notify_all();
}

}  // namespace vox
