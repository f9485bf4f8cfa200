/*
 * Drives a Notifier from the test's thread, adding a worker thread where blocking matters. Checks
 * delivery order, redelivery of refused entries, pausing, waiting on a full queue, cancel, and a
 * reset made from inside the handler.
 */
#include "speech/synth/notifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "speech/common/synth_result.h"

namespace vox {
namespace {

// Records every delivery and accepts only while `accept` is set.
struct Client {
  static int Handle(void* data, const Notification& n) {
    auto* client = static_cast<Client*>(data);
    // Every offer is recorded, refused or not, so redeliveries show up as repeats.
    client->seen.push_back(n.value);
    return client->accept ? 1 : 0;
  }
  std::vector<int32_t> seen;
  bool accept = true;
};

Notification Index(int32_t value) { return {NotificationKind::kIndex, value, {}}; }
Notification End(uint32_t sequence) {
  // The sequence travels in value, which Step reads back into last_finished_.
  return {NotificationKind::kEnd, static_cast<int32_t>(sequence), {}};
}

TEST(NotifierTest, DeliversInOrderUntilTheLastRequestEnds) {
  Notifier notifier;
  Client client;
  notifier.Register(&Client::Handle, &client, 1280);
  EXPECT_EQ(notifier.Poll(), kStateIdle);
  const uint32_t first = notifier.IssueSequence();
  const uint32_t second = notifier.IssueSequence();
  notifier.Post(Index(1));
  notifier.Post(End(first));
  notifier.Post(Index(2));
  // Poll delivers 1, absorbs End(first) with one of two requests finished, delivers 2, then finds
  // the queue empty and answers busy.
  EXPECT_EQ(notifier.Poll(), kStateBusy);  // the second request has not ended
  EXPECT_EQ(client.seen, (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(notifier.Outstanding());
  notifier.Post(End(second));
  EXPECT_EQ(notifier.Poll(), kStateFinished);
  EXPECT_EQ(notifier.Poll(), kStateIdle);
}

TEST(NotifierTest, RefusedNotificationIsOfferedAgain) {
  Notifier notifier;
  Client client;
  client.accept = false;
  notifier.Register(&Client::Handle, &client, 1280);
  const uint32_t sequence = notifier.IssueSequence();
  notifier.Post(Index(5));
  notifier.Post(End(sequence));
  EXPECT_EQ(notifier.Poll(), kStateBusy);
  // The refused 5 sits in pending_, so each Poll offers it again before the queued End.
  EXPECT_EQ(notifier.Poll(), kStateBusy);
  EXPECT_EQ(client.seen, (std::vector<int32_t>{5, 5}));
  client.accept = true;
  EXPECT_EQ(notifier.Poll(), kStateFinished);
  EXPECT_EQ(client.seen, (std::vector<int32_t>{5, 5, 5}));
}

TEST(NotifierTest, PausedAnswersPausedAndDeliversNothing) {
  Notifier notifier;
  Client client;
  notifier.Register(&Client::Handle, &client, 1280);
  const uint32_t sequence = notifier.IssueSequence();
  notifier.Post(Index(1));
  notifier.Post(End(sequence));
  notifier.SetPaused(true);
  // Step checks the pause before anything else, so Synchronize answers at once rather than
  // waiting.
  EXPECT_EQ(notifier.Poll(), kStatePaused);
  EXPECT_EQ(notifier.Synchronize(), kStatePaused);
  EXPECT_TRUE(client.seen.empty());
  notifier.SetPaused(false);
  EXPECT_EQ(notifier.Synchronize(), kStateFinished);
  EXPECT_EQ(client.seen, (std::vector<int32_t>{1}));
}

TEST(NotifierTest, WorkerWaitsForAcceptanceAndNothingIsLostWhenFull) {
  Notifier notifier;
  Client client;
  client.accept = false;
  notifier.Register(&Client::Handle, &client, 1280);
  const uint32_t sequence = notifier.IssueSequence();
  std::atomic<bool> accepted{false};
  // 128 entries is twice the capacity, so the worker must block for room as well as for
  // acceptance.
  const int total = static_cast<int>(Notifier::kCapacity) * 2;
  std::thread worker([&] {
    accepted = notifier.PostAndWait(Index(0));
    for (int i = 1; i < total; ++i) notifier.Post(Index(i));
    notifier.Post(End(sequence));
  });
  // Refused twice at least: the worker must still be waiting.
  while (client.seen.size() < 2) notifier.Poll();
  EXPECT_FALSE(accepted);
  client.accept = true;
  EXPECT_EQ(notifier.Synchronize(), kStateFinished);
  worker.join();
  EXPECT_TRUE(accepted);
  // Refused deliveries repeat a value; every value arrives, in order.
  std::vector<int32_t> distinct;
  for (int32_t v : client.seen) {
    if (distinct.empty() || distinct.back() != v) distinct.push_back(v);
  }
  ASSERT_EQ(distinct.size(), static_cast<std::size_t>(total));
  for (int i = 0; i < total; ++i) EXPECT_EQ(distinct[i], i);
}

TEST(NotifierTest, CancelReleasesAWaitingWorker) {
  Notifier notifier;
  notifier.IssueSequence();
  std::atomic<int> result{-1};
  // Either PostAndWait is already waiting for acceptance when Cancel lands, or it finds the
  // notifier cancelled and drops the entry; both cases answer false.
  std::thread worker([&] { result = notifier.PostAndWait(Index(1)) ? 1 : 0; });
  notifier.Cancel(true);
  worker.join();
  EXPECT_EQ(result, 0);
  notifier.Reset();
  notifier.Cancel(false);
  // Reset sets the issued sequence back to 0, so the next IssueSequence answers 1 again.
  EXPECT_EQ(notifier.LastIssued(), 0u);
  EXPECT_EQ(notifier.Poll(), kStateIdle);
}

TEST(NotifierTest, NotificationBeingDeliveredAcrossAResetIsDropped) {
  // The client's callback stops the synthesis (which resets the notifier)
  // and refuses the notification it was given.
  struct Stopper {
    static int Handle(void* data, const Notification& n) {
      auto* self = static_cast<Stopper*>(data);
      self->seen.push_back(n.value);
      if (n.value == 1) self->notifier->Reset();
      return 0;
    }
    Notifier* notifier;
    std::vector<int32_t> seen;
  };
  Notifier notifier;
  Stopper client{&notifier, {}};
  notifier.Register(&Stopper::Handle, &client, 1280);
  notifier.IssueSequence();
  notifier.Post(Index(1));
  // The Reset inside the handler changes resets_, so Step neither accepts nor parks the refused 1.
  // With no sequence outstanding, Poll then answers idle.
  EXPECT_EQ(notifier.Poll(), kStateIdle);
  // The next request must not see the old notification again.
  const uint32_t sequence = notifier.IssueSequence();
  notifier.Post(Index(2));
  notifier.Post(End(sequence));
  // Stopper refuses everything, so 2 is parked in pending_ and End(sequence) stays queued.
  EXPECT_EQ(notifier.Poll(), kStateBusy);
  EXPECT_EQ(client.seen, (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace vox
