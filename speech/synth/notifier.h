// The queue through which the speech controller's worker reports to the
// client's thread. Notifications are posted on the worker and delivered only
// on the client's thread, inside Poll() and Synchronize(), to the handler the
// client registered. Buffer notifications are posted with PostAndWait(): the
// worker reuses the buffer only after the client has accepted it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>

#include "speech/synth/notification.h"

namespace vox {

class Notifier {
 public:
  static constexpr std::size_t kCapacity = 64;
  // A notification the client did not accept is offered again this often.
  static constexpr int kRetryMs = 30;

  void Register(NotificationHandler handler, void* instanceData, int message);
  int Message() const;

  // Requests: the client issues a sequence number per request; the worker
  // posts kEnd with it when the request has finished.
  uint32_t IssueSequence();
  uint32_t LastIssued() const;
  uint32_t LastFinished() const;
  bool Outstanding() const;

  // Worker side. Posting waits while the queue is full, so no report is lost;
  // both return false (and drop the notification) once the notifier is
  // cancelled. PostAndWait also waits until the client has accepted it.
  bool Post(const Notification& notification);
  bool PostAndWait(const Notification& notification);
  // For callers that must not wait for the client (the engine's callbacks):
  // posts without waiting for room and answers the notification's id, 0 when
  // the queue is full or the notifier cancelled. With `wait`, waits for room
  // as Post does.
  uint64_t Send(const Notification& notification, bool wait);
  // Sends each of `notifications` in order under one lock, taking it off the
  // front. Without `wait`, stops at a full queue or once cancelled and answers
  // false; with `wait`, a cancel drops the rest.
  bool SendAll(std::deque<Notification>& notifications, bool wait);
  // Whether the client has accepted notification `id` (or a stop dropped it);
  // WaitAccepted waits for that and answers false when cancelled.
  bool IsAccepted(uint64_t id) const;
  bool WaitAccepted(uint64_t id);

  // Client side: the states of SynthState, or -2.
  int Poll();
  int Synchronize();

  bool Paused() const;
  void SetPaused(bool paused);

  // While cancelled, posting drops and waiting workers return at once. A stop
  // cancels, waits for the worker, then resets: queue and sequences empty.
  void Cancel(bool cancelled);
  void Reset();

 private:
  struct Entry {
    Notification notification;
    uint64_t id = 0;
  };

  bool Enqueue(std::unique_lock<std::mutex>& lock, const Notification& n, uint64_t* id);
  // Hands the entry to the handler without the lock; true when accepted.
  bool Deliver(std::unique_lock<std::mutex>& lock, const Entry& entry);
  // One step of delivery: the pending entry first, then the queue.
  // Returns a SynthState, or nothing when the caller should keep going.
  std::optional<int> Step(std::unique_lock<std::mutex>& lock, bool wait);
  void Accepted(uint64_t id);
  bool WaitUntilAccepted(std::unique_lock<std::mutex>& lock, uint64_t id);
  void NotifyAll();

  // Three conditions, so that each wake reaches only a thread that can go
  // on: the client waits for entries, the worker for room or for acceptance.
  mutable std::mutex mutex_;
  std::condition_variable entries_;
  std::condition_variable room_;
  std::condition_variable accepted_;
  int room_waiters_ = 0;
  std::multiset<uint64_t> awaited_;  // ids that a waiter wants accepted
  std::deque<Entry> queue_;
  std::optional<Entry> pending_;
  NotificationHandler handler_ = nullptr;
  void* instance_data_ = nullptr;
  int message_ = 0;
  uint32_t last_issued_ = 0;
  uint32_t last_finished_ = 0;
  uint64_t next_id_ = 1;
  uint64_t accepted_through_ = 0;
  uint64_t resets_ = 0;  // a delivery that spans a reset is dropped
  bool paused_ = false;
  bool cancelled_ = false;
};

}  // namespace vox
