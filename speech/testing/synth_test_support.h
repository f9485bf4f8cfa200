// Helpers for the tests that run synthesizers on real engine modules: a
// configuration of their own, and a client that collects what is reported.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "speech/synth/notification.h"
#include "speech/synth/synth_operations.h"
#include "speech/testing/test_folder.h"

namespace vox {

inline std::string ModuleFile(const std::string& name) {
  return std::string(ORB_BIN_DIR) + "/" + name;
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  const char* name_;
  std::string old_;
};

// A vox.ini of the test's own, found through VOXINI.
class TestConfiguration {
 public:
  explicit TestConfiguration(const std::string& contents)
      : path_(folder_.Write("vox.ini", contents)), variable_("VOXINI", path_) {}

 private:
  TestFolder folder_;
  std::string path_;
  ScopedVariable variable_;
};

// Keeps the samples and indexes a synthesizer reports, in order.
class SampleClient {
 public:
  static constexpr int kBufferSamples = 64;

  void Attach(Synthesizer* synth, int rate = 11025) {
    ASSERT_EQ(voxRegisterCallback2(synth, &SampleClient::Handle, this, 1280, nullptr), 0);
    SampleFormat format{0, rate, 16};
    ASSERT_EQ(voxRegisterSampleBuffer2(synth, buffer_, sizeof buffer_, &format), 0);
  }

  // The byte each run of `perCharacter` test-engine samples stands for.
  std::string Decoded(int perCharacter) const {
    std::string bytes;
    for (std::size_t i = 0; i + perCharacter <= samples.size(); i += perCharacter) {
      bytes.push_back(static_cast<char>(samples[i] / 64));
    }
    return bytes;
  }

  std::vector<int16_t> samples;
  std::vector<std::string> events;  // "index 7", "samples 22", "engine error"
  int accept = 1;

 private:
  static int Handle(void* data, const Notification& n) {
    auto* client = static_cast<SampleClient*>(data);
    if (client->accept != 1) return client->accept;
    switch (n.kind) {
      case NotificationKind::kSampleBuffer:
        client->samples.insert(client->samples.end(), client->buffer_,
                               client->buffer_ + n.value / 2);
        client->events.push_back("samples " + std::to_string(n.value / 2));
        break;
      case NotificationKind::kIndex:
        client->events.push_back("index " + std::to_string(n.value));
        break;
      case NotificationKind::kPhonemeRecord:
        client->events.push_back("phoneme " +
                                 std::string(reinterpret_cast<const char*>(n.record.data())));
        break;
      case NotificationKind::kEngineError:
        client->events.push_back("engine error");
        break;
      default:
        client->events.push_back("kind " + std::to_string(static_cast<int>(n.kind)));
        break;
    }
    return 1;
  }

  int16_t buffer_[kBufferSamples] = {};
};

}  // namespace vox
