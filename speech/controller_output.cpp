// Where the controller's samples and phoneme text go: the client's sample
// buffer, the client's phoneme buffer or an audio output.
#include <algorithm>
#include <vector>

#include "speech/controller.h"
#include "speech/synth_result.h"

namespace vox {

// The client buffer's rate is checked first, then the audio output's; 0 means no route is set. The
// setters keep these routes exclusive.
int Controller::RateOfRoute() const {
  if (route_.samples) return route_.sampleRate;
  if (route_.audio) return route_.audio->Format().rate;
  return 0;
}

// A callback trampoline: `self` must be the Controller whose samples these are.
void Controller::OnSamples(int count, const int32_t* samples, void* self) {
  static_cast<Controller*>(self)->StoreSamples(count, samples);
}

void Controller::StoreSamples(int count, const int32_t* samples) {
  if (route_.audio) {
    if (aborting_ || audio_failed_) return;
    std::vector<int16_t> linear(static_cast<std::size_t>(count));
    // Each 32-bit sample keeps only its low 16 bits, so 0x00018000 becomes 0x8000, which is
    // -32768.
    for (int i = 0; i < count; ++i) linear[i] = static_cast<int16_t>(samples[i] & 0xFFFF);
    // Only the first refusal is reported; after it, the check above drops later samples.
    if (!route_.audio->Write(linear.data(), linear.size())) ReportAudioFailure();
    return;
  }
  if (route_.samples == nullptr) return;
  // SetSampleBuffer rejects odd sizes, so the capacity is whole 16-bit samples: 4096 bytes hold
  // 2048.
  const int capacity = route_.sampleBytes / 2;
  // An abort stops the copy mid-batch and drops the remaining samples.
  for (int i = 0; i < count && !aborting_; ++i) {
    route_.samples[route_.samplePos++] = static_cast<int16_t>(samples[i] & 0xFFFF);
    if (route_.samplePos == capacity) {
      // The buffer is reused only once the client has taken its contents.
      notifier_.PostAndWait({NotificationKind::kSampleBuffer, route_.sampleBytes, {}});
      route_.samplePos = 0;
    }
  }
}

void Controller::FetchPhonemes() {
  EngineInterface* engine = current_engine_;
  if (engine == nullptr || route_.phonemes == nullptr) return;
  while (!aborting_) {
    int written = 0;
    const int room = route_.phonemeRoom - route_.phonemePos;
    engine->operations->read_phonemes(engine, route_.phonemes + route_.phonemePos, room,
                                      &written);
    // Clamping to the room offered keeps a wrong count from moving phonemePos past the buffer.
    written = std::clamp(written, 0, room);
    route_.phonemePos += written;
    // A partly filled buffer waits for more text or for FlushClientBuffers; a full one is handed
    // over, then the loop reads again into the emptied buffer.
    if (route_.phonemePos < route_.phonemeRoom) return;
    notifier_.PostAndWait({NotificationKind::kPhonemeBuffer, route_.phonemePos, {}});
    route_.phonemePos = 0;
  }
}

void Controller::FlushClientBuffers() {
  if (route_.samples && route_.samplePos > 0) {
    // samplePos counts samples but the notification takes bytes, hence the factor 2.
    notifier_.PostAndWait({NotificationKind::kSampleBuffer, route_.samplePos * 2, {}});
    route_.samplePos = 0;
  }
  if (route_.phonemes && route_.phonemePos > 0) {
    notifier_.PostAndWait({NotificationKind::kPhonemeBuffer, route_.phonemePos, {}});
    route_.phonemePos = 0;
  }
}

void Controller::DrainAudio() {
  if (route_.audio && !aborting_ && !audio_failed_ && !route_.audio->Drain()) {
    ReportAudioFailure();
  }
}

void Controller::ReportAudioFailure() {
  // exchange lets only the first caller post the error; nothing is posted while aborting.
  if (aborting_ || audio_failed_.exchange(true)) return;
  notifier_.Post({NotificationKind::kAudioError, 0, {}});
}

void Controller::SetAudio(std::shared_ptr<AudioOutput> audio) {
  // route_.audio is the copy used under engine_mutex_, which every caller shown holds.
  // active_audio_ is the copy AudioUsable reads under abort_mutex_, so AudioUsable can check the
  // output without taking the engine lock.
  route_.audio = audio;
  std::lock_guard abort(abort_mutex_);
  active_audio_ = std::move(audio);
}

int Controller::AudioUsable() {
  std::shared_ptr<AudioOutput> audio;
  {
    std::lock_guard abort(abort_mutex_);
    audio = active_audio_;
  }
  // With no audio output there is nothing to refuse.
  if (!audio) return kSynthOk;
  if (audio_failed_) return kSynthAudioRefused;
  return audio->Ready();
}

int Controller::SetSampleBuffer(int16_t* buffer, int sizeBytes, SampleFormat format) {
  if (Busy()) return kSynthBusy;
  std::lock_guard engine(engine_mutex_);
  if (route_.audio) return kSynthAudioFormatSet;
  if (route_.phonemes) return kSynthPhonemeBufferSet;
  // A null buffer clears the sample route and succeeds without telling the engine.
  if (buffer == nullptr) {
    route_.samples = nullptr;
    route_.sampleBytes = route_.samplePos = route_.sampleRate = 0;
    return kSynthOk;
  }
  if (sizeBytes <= 0 || sizeBytes % 2 != 0) return kSynthBadArgument;
  if (!AcceptSampleFormat(format)) return kSynthBadSampleFormat;
  // The engine learns the rate before the buffer is recorded, so a refusal leaves the old route as
  // it was.
  if (SendWithoutConsumed(RateAnnotation(format.rate)) != kSynthOk) return kSynthEngineRefused;
  route_.samples = buffer;
  route_.sampleBytes = sizeBytes;
  route_.samplePos = 0;
  route_.sampleRate = format.rate;
  return kSynthOk;
}

int Controller::SetPhonemeBuffer(char* buffer, int size) {
  if (Busy()) return kSynthBusy;
  std::lock_guard engine(engine_mutex_);
  if (route_.audio) return kSynthAudioFormatSet;
  if (route_.samples) return kSynthSampleBufferSet;
  if (buffer != nullptr && size < 2) return kSynthBadArgument;
  // The engine's phoneme output is switched first; if the engine refuses, no local state changes.
  if (SendWithoutConsumed(buffer ? "`espr1" : "`espr0") != kSynthOk) return kSynthEngineRefused;
  environment_.SetPhonemeOutput(buffer != nullptr);
  route_.phonemes = buffer;
  // A 256-byte buffer offers the engine 255 bytes.
  route_.phonemeRoom = buffer ? size - 1 : 0;  // room for a terminating zero
  route_.phonemePos = 0;
  return kSynthOk;
}

int Controller::NewAudioFormat(const AudioFormat& format) {
  if (Busy()) return kSynthBusy;
  std::lock_guard engine(engine_mutex_);
  if (route_.samples) return kSynthSampleBufferSet;
  if (route_.phonemes) return kSynthPhonemeBufferSet;
  AudioFormat wanted = format;
  // An empty target is filled in before the comparison, so an empty request and "0" count as the
  // same request.
  if (wanted.target.empty()) wanted.target.push_back('0');
  // Asking again for the current format keeps the open output and acquires nothing.
  if (route_.audio && route_.audio->Requested() == wanted) return kSynthOk;
  if (route_.audio) route_.audio->Forget(this);
  // The old output is dropped before the new one is acquired, so any failure below leaves no audio
  // route at all.
  SetAudio(nullptr);
  std::shared_ptr<AudioOutput> output;
  const int result = outputs_.Acquire(wanted, &output);
  if (result != kSynthOk) return result;
  SetAudio(std::move(output));
  // A new output starts with no recorded failure, so AudioUsable asks it for readiness again.
  audio_failed_ = false;
  if (SendWithoutConsumed(RateAnnotation(route_.audio->Format().rate)) != kSynthOk) {
    SetAudio(nullptr);
    return kSynthEngineRefused;
  }
  return kSynthOk;
}

int Controller::DeleteAudioFormat() {
  if (Busy()) return kSynthBusy;
  std::lock_guard engine(engine_mutex_);
  if (route_.audio) route_.audio->Forget(this);
  SetAudio(nullptr);
  return kSynthOk;
}

}  // namespace vox
