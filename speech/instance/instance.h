// The record behind a vox handle: the synthesizer, the client's callback,
// the mirror of parameters and voices, the output route and the error state.
// One per voxNew, owned by the library until voxDelete. An instance is used
// from one client thread at a time; the exports take no lock of their own.
#pragma once

#include <cstdint>
#include <string>
#include <thread>

#include "speech/config/preset_loading.h"
#include "speech/params/param_mirror.h"
#include "speech/synth/notification.h"
#include "speech/synth/synthesizer.h"
#include "speech/vox.h"

namespace vox {

// Message number of the library's own notifications.
inline constexpr int kNotificationMessage = 1280;

// What the hidden message window stood for: the thread that made the
// instance, on which its notifications reach the client (inside the waiting
// calls), and the message number they travel with.
struct NotificationTarget {
  std::thread::id clientThread;
  int message = kNotificationMessage;
};

// Output modes of an instance.
enum OutputMode {
  kOutputAudio = 0,     // a wave device or a sound file, named by the target
  kOutputSamples = 1,   // the client's sample buffer
  kOutputPhonemes = 2,  // the client's phoneme buffer
};

// The target text holds at most this many bytes.
inline constexpr std::size_t kOutputTargetLength = 255;

inline constexpr int kDictLanguages = 7;  // languages 1..7
inline constexpr int kDictDialects = 2;   // dialects 0..1

// A text or an index waiting in the manual queue (manual_queue.h).
struct ManualQueueElement;

}  // namespace vox

struct VoxInstance {
  explicit VoxInstance(const vox::PresetTable& presets) : mirror(presets) {}
  VoxInstance(const VoxInstance&) = delete;
  VoxInstance& operator=(const VoxInstance&) = delete;

  vox::NotificationTarget window;
  vox::Synthesizer* synthesizer = nullptr;
  VoxCallback callback = nullptr;
  void* callbackData = nullptr;
  // params, sentParams, activeVoice, sentVoice and the user voices.
  vox::ParamMirror mirror;
  int16_t* sampleBuffer = nullptr;
  int16_t* savedSampleBuffer = nullptr;
  int sampleBufferSize = 0;  // in samples
  int savedSampleBufferSize = 0;
  int32_t lastIndex = 0;
  int outputMode = vox::kOutputAudio;
  // The last dictionary result; the texts belong to the synthesizer.
  const char* dictTranslation = nullptr;
  const char* dictKey = nullptr;
  int dictTranslationSize = 0;
  int dictKeySize = 0;
  std::string outputTarget;  // a device number in decimal, or a file name
  std::string savedOutputTarget;
  vox::PhonemeIndexRecord phonemeIndexRecord{};
  vox::ManualQueueElement* manualQueueHead = nullptr;
  vox::ManualQueueElement* manualQueueTail = nullptr;
  VoxDictHandle activeDicts[vox::kDictLanguages][vox::kDictDialects] = {};
  bool resendAll = false;
  int status = 0;
  int lastError = 0;
};

namespace vox {

// Records an error code: it becomes lastError and its bit joins the status.
void RecordError(VoxInstance& instance, int code);

// Records a synthesizer result through the mapping of results to error
// codes (results without a code change nothing) and answers it unchanged.
int RecordResult(VoxInstance& instance, int synthResult);

// The error code a synthesizer result maps to, 0 when none.
int ErrorCodeOfResult(int synthResult);

// The text voxErrorMessage gives for an error code ("" for an unknown one).
const char* ErrorText(int code);

}  // namespace vox
