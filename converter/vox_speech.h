// The real speech of a conversion: the speech library speaks each fragment
// into a buffer of whole encoder chunks, the callback copies every full
// buffer into the encoder thread's queue and gives the library its buffer
// back at once, and the thread encodes the queued buffers into the MP3 file
// while the library goes on speaking. SpeakAhead starts the next fragment
// while the driver finishes a file: the library keeps those samples until
// the callback runs, inside the next Speak's voxSynchronize.
//
// In test mode the library speaks each fragment aloud on its wave device
// (ALSA "default", or VOX_ALSA_DEVICE) and nothing is encoded.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "converter/dyna_link.h"
#include "converter/encoder_thread.h"
#include "converter/hand_over.h"
#include "converter/mp3_encoder.h"
#include "converter/settings.h"
#include "converter/speech_sink.h"
#include "converter/vox_library.h"

namespace converter {

class VoxSpeech : public SpeechSink {
 public:
  // `out` receives the sample counter at verbosity 3.
  VoxSpeech(const ConverterSettings& settings, std::ostream& out);
  ~VoxSpeech() override;

  void Open() override;
  void BeginText(const std::string& base_name) override;
  void BeginFile(platform::OutputFile& file, int number) override;
  void Speak(const std::string& fragment) override;
  void SpeakAhead(const std::string& fragment) override;
  void FinishFile() override;
  void Close() noexcept override;

  // The library's callback; only one converter speaks per process.
  static int Callback(VoxHandle handle, int message, intptr_t value, void* data);

  const EncoderSizes& sizes() const { return encoder_.sizes(); }
  HandOver& hand_over() { return hand_over_; }

 private:
  void StartEncoderThread();
  void OpenInstance();
  void SetVoice();
  void SetUpBuffers();
  void AddPause(const std::string& annotation);
  void StartSpeaking(const std::string& fragment);
  int OnSamples(VoxHandle handle, intptr_t samples);
  void ThrowForState();

  const ConverterSettings& settings_;
  std::ostream& out_;
  DynaLink speech_library_;
  DynaLink encoder_library_;
  VoxLibrary vox_;
  Mp3Encoder encoder_;
  HandOver hand_over_;
  std::unique_ptr<int16_t[]> samples_;
  std::unique_ptr<EncoderThread> thread_;
  VoxHandle handle_ = nullptr;
  bool first_stream_ = true;  // the stream opened with the encoder serves the first file
  bool stop_sent_ = false;    // the synthesis was stopped after a failure
  bool spoken_ahead_ = false;  // the next fragment was handed over by SpeakAhead
  std::string file_path_;

  static VoxSpeech* active_;
};

}  // namespace converter
