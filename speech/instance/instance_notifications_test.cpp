// What the client receives for each notification the synthesizer reports.
#include "speech/instance/instance_notifications.h"

#include <gtest/gtest.h>

#include <vector>

#include "speech/instance/instance.h"

namespace vox {
namespace {

// The arguments of one callback call, kept for checking.
struct Call {
  VoxHandle handle;
  int message;
  intptr_t lParam;
  void* data;
};

// A callback that records every call and answers `answer`, which tests change to see how answers
// are passed on.
struct Client {
  std::vector<Call> calls;
  int answer = DataProcessed;
  static int Callback(VoxHandle handle, int message, intptr_t lParam, void* data) {
    auto* client = static_cast<Client*>(data);
    client->calls.push_back({handle, message, lParam, data});
    return client->answer;
  }
};

class NotificationsTest : public testing::Test {
 protected:
  // The callback data is the Client, so each recorded call can be checked against &client.
  NotificationsTest() : instance(ProcessPresets()) {
    instance.callback = &Client::Callback;
    instance.callbackData = &client;
  }
  int Deliver(NotificationKind kind, int32_t value) {
    Notification n;
    n.kind = kind;
    n.value = value;
    return DeliverToClient(&instance, n);
  }

  Client client;
  VoxInstance instance;
};

TEST_F(NotificationsTest, BuffersAndIndexesBecomeClientMessages) {
  struct Case {
    NotificationKind kind;
    int32_t value;
    int message;
    intptr_t lParam;
  };
  const Case cases[] = {
      {NotificationKind::kSampleBuffer, 4000, MsgSampleBuffer, 2000},  // bytes -> samples
      {NotificationKind::kPhonemeBuffer, 37, MsgPhonemeBuffer, 37},
      {NotificationKind::kIndex, 12, MsgIndexReply, 12},
  };
  for (const Case& c : cases) {
    client.calls.clear();
    EXPECT_EQ(Deliver(c.kind, c.value), DataProcessed);
    ASSERT_EQ(client.calls.size(), 1u);
    EXPECT_EQ(client.calls[0].handle, &instance);
    EXPECT_EQ(client.calls[0].message, c.message);
    EXPECT_EQ(client.calls[0].lParam, c.lParam);
    EXPECT_EQ(client.calls[0].data, &client);
  }
  // lastIndex holds the last index delivered. No case here touches the status.
  EXPECT_EQ(instance.lastIndex, 12);
  EXPECT_EQ(instance.status, 0);
}

TEST_F(NotificationsTest, PhonemeRecordIsCopiedIntoTheInstance) {
  Notification n;
  n.kind = NotificationKind::kPhonemeRecord;
  // The bytes are copied as they stand. The test checks only that the instance keeps the same
  // record and hands out its own copy.
  const unsigned char bytes[17] = {'a', 'x', 0, 0, 0, 0, 0, 2, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  std::copy(std::begin(bytes), std::end(bytes), n.record.begin());
  EXPECT_EQ(DeliverToClient(&instance, n), DataProcessed);
  ASSERT_EQ(client.calls.size(), 1u);
  EXPECT_EQ(client.calls[0].message, MsgPhonemeIndex);
  EXPECT_EQ(client.calls[0].lParam, reinterpret_cast<intptr_t>(instance.phonemeIndexRecord.data()));
  EXPECT_EQ(instance.phonemeIndexRecord, n.record);
}

// lastError follows the latest error, while status gathers each bit: 16 | 32 | 2.
TEST_F(NotificationsTest, FailuresBecomeStatusBitsWithoutAClientCall) {
  EXPECT_EQ(Deliver(NotificationKind::kEngineError, 0), DataProcessed);
  EXPECT_EQ(instance.lastError, 16);
  EXPECT_EQ(Deliver(NotificationKind::kAudioError, 0), DataProcessed);
  EXPECT_EQ(instance.lastError, 32);
  EXPECT_EQ(Deliver(NotificationKind::kResourcesLow, 0), DataProcessed);
  EXPECT_EQ(instance.lastError, 2);
  EXPECT_EQ(instance.status, 16 | 32 | 2);
  EXPECT_TRUE(client.calls.empty());
}

TEST_F(NotificationsTest, AnAnswerOtherThanOneLeavesItUnaccepted) {
  // Any answer other than DataProcessed, including 0 and negative ones, comes back unchanged.
  for (int answer : {0, 2, -1}) {
    client.answer = answer;
    EXPECT_EQ(Deliver(NotificationKind::kSampleBuffer, 100), answer);
  }
  // The index is taken whatever the client answers, and with no callback at all.
  client.answer = 0;
  EXPECT_EQ(Deliver(NotificationKind::kIndex, 7), 0);
  EXPECT_EQ(instance.lastIndex, 7);
  instance.callback = nullptr;
  EXPECT_EQ(Deliver(NotificationKind::kIndex, 8), DataProcessed);
  EXPECT_EQ(instance.lastIndex, 8);
}

}  // namespace
}  // namespace vox
