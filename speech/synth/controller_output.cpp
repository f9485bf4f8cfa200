// Where the controller's samples and phoneme text go: the client's sample
// buffer, the client's phoneme buffer or an audio output.
#include <algorithm>
#include <vector>

#include "speech/common/synth_result.h"
#include "speech/synth/controller.h"

namespace vox {

int Controller::RateOfRoute() const {
  if (route_.samples) return route_.sampleRate;
  if (route_.audio) return route_.audio->Format().rate;
  return 0;
}

void Controller::OnSamples(int count, const int32_t* samples, void* self) {
  static_cast<Controller*>(self)->StoreSamples(count, samples);
}

void Controller::StoreSamples(int count, const int32_t* samples) {
  if (aborting_ || count <= 0 || (route_.samples == nullptr && route_.audio == nullptr)) return;
  if (staged_.empty() || staged_.back().notification) staged_.emplace_back();
  std::vector<int16_t>& tail = staged_.back().samples;
  for (int i = 0; i < count; ++i) tail.push_back(static_cast<int16_t>(samples[i] & 0xFFFF));
  HandOnStaged(false);
}

void Controller::StageNotification(const Notification& notification) {
  StagedItem item;
  item.notification = notification;
  staged_.push_back(std::move(item));
  HandOnStaged(false);
}

bool Controller::SampleRoom(bool wait) {
  const int capacity = route_.sampleBytes / 2;
  for (;;) {
    if (buffer_post_ != 0) {
      // The buffer is reused only once the client has taken its contents.
      if (!(wait ? notifier_.WaitAccepted(buffer_post_) : notifier_.IsAccepted(buffer_post_))) {
        return false;
      }
      buffer_post_ = 0;
      route_.samplePos = 0;
    }
    if (route_.samplePos < capacity) return true;
    if (!PostSampleBuffer(wait)) return false;
  }
}

bool Controller::PostSampleBuffer(bool wait) {
  // What an earlier buffer still owes goes out before the next buffer.
  if (!ReleaseOwedRecords(wait)) return false;
  buffer_post_ =
      notifier_.Send({NotificationKind::kSampleBuffer, route_.samplePos * 2, {}}, wait);
  if (buffer_post_ == 0) return false;
  // Its records follow it; those the queue has no room for yet stay owed.
  owed_records_.swap(held_records_);
  ReleaseOwedRecords(wait);
  return true;
}

bool Controller::ReleaseOwedRecords(bool wait) {
  // With `wait`, only a stop keeps them back, and then they are dropped.
  return notifier_.SendAll(owed_records_, wait);
}

bool Controller::HandOnSamples(StagedItem& item, bool wait) {
  if (route_.audio) {
    // A device may make its writer wait while it plays: never inside the engine.
    if (!wait) return false;
    if (!audio_failed_ && !route_.audio->Write(this, item.samples.data() + item.done,
                                               item.samples.size() - item.done)) {
      ReportAudioFailure();
    }
    item.done = item.samples.size();
    return true;
  }
  if (route_.samples == nullptr) {
    item.done = item.samples.size();
    return true;
  }
  const int capacity = route_.sampleBytes / 2;
  while (item.done < item.samples.size()) {
    if (!SampleRoom(wait)) return false;
    const std::size_t take = std::min<std::size_t>(item.samples.size() - item.done,
                                                   static_cast<std::size_t>(capacity - route_.samplePos));
    std::copy_n(item.samples.data() + item.done, take, route_.samples + route_.samplePos);
    route_.samplePos += static_cast<int>(take);
    item.done += take;
  }
  return true;
}

bool Controller::HandOnNotification(const Notification& notification, bool wait) {
  if (route_.audio) {
    if (!wait) return false;
    // Reported when the audio before it has been played.
    route_.audio->Mark(this, [this, notification] { notifier_.Post(notification); });
    return true;
  }
  if (route_.samples && route_.samplePos > 0 && buffer_post_ == 0) {
    // A phoneme record goes out with the buffer that holds the samples before
    // it: cutting the buffer for each phoneme would hand the client buffers of
    // a few dozen samples.
    if (notification.kind == NotificationKind::kPhonemeRecord) {
      held_records_.push_back(notification);
      return true;
    }
    // An index cuts it, so the client knows where in its samples it falls.
    if (!PostSampleBuffer(wait)) return false;
  }
  if (!ReleaseOwedRecords(wait)) return false;
  return notifier_.Send(notification, wait) != 0 || wait;
}

void Controller::HandOnStaged(bool wait) {
  // Owed records go as soon as the queue has room, not with the next buffer.
  if (!owed_records_.empty()) ReleaseOwedRecords(wait);
  while (!staged_.empty()) {
    if (aborting_) {
      staged_.clear();
      return;
    }
    StagedItem& item = staged_.front();
    const bool done = item.notification ? HandOnNotification(*item.notification, wait)
                                        : HandOnSamples(item, wait);
    if (!done) {
      if (wait) staged_.clear();  // cancelled by a stop
      return;
    }
    staged_.pop_front();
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
    written = std::clamp(written, 0, room);
    route_.phonemePos += written;
    if (route_.phonemePos < route_.phonemeRoom) return;
    notifier_.PostAndWait({NotificationKind::kPhonemeBuffer, route_.phonemePos, {}});
    route_.phonemePos = 0;
  }
}

void Controller::FlushClientBuffers() {
  HandOnStaged(true);
  if (route_.samples && route_.samplePos > 0 && buffer_post_ == 0) PostSampleBuffer(true);
  ReleaseOwedRecords(true);
  if (buffer_post_ != 0 && notifier_.WaitAccepted(buffer_post_)) route_.samplePos = 0;
  buffer_post_ = 0;
  if (route_.phonemes && route_.phonemePos > 0) {
    notifier_.PostAndWait({NotificationKind::kPhonemeBuffer, route_.phonemePos, {}});
    route_.phonemePos = 0;
  }
}

void Controller::DrainAudio() {
  HandOnStaged(true);
  if (route_.audio && !aborting_ && !audio_failed_ && !route_.audio->Drain(this)) {
    ReportAudioFailure();
  }
}

void Controller::ReportAudioFailure() {
  if (aborting_ || audio_failed_.exchange(true)) return;
  notifier_.Post({NotificationKind::kAudioError, 0, {}});
}

void Controller::SetAudio(std::shared_ptr<AudioOutput> audio) {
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
  if (!audio) return kSynthOk;
  if (audio_failed_) return kSynthAudioRefused;
  return audio->Ready();
}

int Controller::SetSampleBuffer(int16_t* buffer, int sizeBytes, SampleFormat format) {
  if (Busy()) return kSynthBusy;
  std::lock_guard engine(engine_mutex_);
  if (route_.audio) return kSynthAudioFormatSet;
  if (route_.phonemes) return kSynthPhonemeBufferSet;
  if (buffer == nullptr) {
    route_.samples = nullptr;
    route_.sampleBytes = route_.samplePos = route_.sampleRate = 0;
    return kSynthOk;
  }
  if (sizeBytes <= 0 || sizeBytes % 2 != 0) return kSynthBadArgument;
  if (!AcceptSampleFormat(format)) return kSynthBadSampleFormat;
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
  if (SendWithoutConsumed(buffer ? "`espr1" : "`espr0") != kSynthOk) return kSynthEngineRefused;
  environment_.SetPhonemeOutput(buffer != nullptr);
  route_.phonemes = buffer;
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
  if (wanted.target.empty()) wanted.target.push_back('0');
  if (route_.audio && route_.audio->Requested() == wanted) return kSynthOk;
  if (route_.audio) route_.audio->Forget(this);
  SetAudio(nullptr);
  std::shared_ptr<AudioOutput> output;
  const int result = outputs_.Acquire(wanted, &output);
  if (result != kSynthOk) return result;
  SetAudio(std::move(output));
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
