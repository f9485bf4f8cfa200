#include "converter/vox_speech.h"

#include <new>
#include <ostream>
#include <thread>

#include "converter/mp3_files.h"
#include "platform/file_size_limit.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/process_priority.h"
#include "platform/speech_device.h"

namespace converter {

VoxSpeech* VoxSpeech::active_ = nullptr;

namespace {

Mp3Options Mp3OptionsFor(const ConverterSettings& settings) {
  Mp3Options options;
  options.synthesis_rate = settings.sample_rate;
  options.resample = settings.resample;
  options.bit_rate = settings.bit_rate;
  options.id3_tag = settings.id3_tag;
  options.year = CurrentYear();
  return options;
}

}  // namespace

VoxSpeech::VoxSpeech(const ConverterSettings& settings, std::ostream& out)
    : settings_(settings),
      out_(out),
      // Loaded later, after the conversion has moved into the speech
      // library's folder: a relative name must not change meaning.
      speech_library_(platform::MakeAbsolute(settings.speech_library)),
      encoder_library_(platform::MakeAbsolute(settings.encoder_library)),
      vox_(speech_library_),
      encoder_(encoder_library_, Mp3OptionsFor(settings)) {}

VoxSpeech::~VoxSpeech() { Close(); }

void VoxSpeech::Open() {
  if (settings_.test_mode) {
    // Spoken aloud on the library's wave device; nothing is encoded.
    OpenInstance();
    return;
  }
  // From the start: the speech library's audio set-up may write files too,
  // and a file-size limit must end in a write error, not in a signal.
  platform::ReportFileSizeLimitAsWriteError();
  StartEncoderThread();
  active_ = this;
  OpenInstance();
  SetUpBuffers();
}

void VoxSpeech::StartEncoderThread() {
  if (settings_.priority != PriorityClass::kNormal) {
    // Not fatal: the conversion is only slower for the user's other work.
    platform::LowerToIdlePriority();
    std::this_thread::yield();
  }
  thread_ = std::make_unique<EncoderThread>(hand_over_, encoder_);
  if (!thread_->Start()) {
    thread_.reset();
    throw ConverterError("Impossibile creare gli oggetti per l'elaborazione");
  }
}

void VoxSpeech::OpenInstance() {
  // A conversion never plays sound; test mode speaks on the user's device.
  if (!settings_.test_mode) platform::UseSilentSpeechDeviceUnlessChosen();
  handle_ = vox_.New();
  if (!handle_) throw ConverterError("Impossibile attivare la sintesi vocale richiesta");
  vox_.CheckPrevious(handle_, vox_.SetParam(handle_, kParamLanguage, settings_.language));
  vox_.CheckPrevious(handle_,
                     vox_.SetParam(handle_, kParamSampleRate, settings_.sample_rate == 8000 ? 0 : 1));
  vox_.CheckPrevious(handle_, vox_.SetParam(handle_, kParamDa, 1));
  vox_.CheckPrevious(handle_, vox_.SetParam(handle_, kParamTy, 0));
  vox_.CheckPrevious(handle_, vox_.SetParam(handle_, kParamPhysicalUnits, 1));
  SetVoice();
}

void VoxSpeech::SetVoice() {
  if (settings_.voice > 0) vox_.CopyVoice(handle_, settings_.voice, 0);
  // -1 ("*") keeps the voice's own value.
  const std::pair<int, int> values[] = {
      {kVoicePitchBase, settings_.pitch}, {kVoiceSpeed, settings_.speed}, {kVoiceVolume, settings_.volume}};
  for (const auto& [param, value] : values) {
    if (value > 0) vox_.CheckPrevious(handle_, vox_.SetVoiceParam(handle_, 0, param, value));
  }
}

void VoxSpeech::SetUpBuffers() {
  const EncoderSizes& sizes = encoder_.Initialise();
  samples_.reset(new (std::nothrow) int16_t[sizes.buffer_samples]);
  if (!samples_) throw OutOfMemory(20, 2LL * sizes.buffer_samples);
  // The encoder thread's own copies of the buffers it has not written yet.
  if (!hand_over_.Allocate(sizes.buffer_samples))
    throw OutOfMemory(20, 2LL * HandOver::kSlots * sizes.buffer_samples);
  vox_.RegisterCallback(handle_, &VoxSpeech::Callback, nullptr);
  vox_.CheckTrue(handle_,
                 vox_.SetOutputBuffer(handle_, static_cast<int>(sizes.buffer_samples), samples_.get()));
}

void VoxSpeech::BeginText(const std::string& base_name) { encoder_.SetAlbum(base_name); }

void VoxSpeech::BeginFile(platform::OutputFile& file, int number) {
  if (!first_stream_) encoder_.NewStream();
  first_stream_ = false;
  file_path_ = FinishedMp3Path(file.path());
  encoder_.BeginFile(file, number);
}

void VoxSpeech::AddPause(const std::string& annotation) {
  if (annotation.empty()) return;
  vox_.CheckPrevious(handle_, vox_.SetParam(handle_, kParamAnnotationsInText, 1));
  vox_.CheckTrue(handle_, vox_.AddText(handle_, annotation.c_str()));
  vox_.CheckPrevious(handle_, vox_.SetParam(handle_, kParamAnnotationsInText, 0));
}

void VoxSpeech::StartSpeaking(const std::string& fragment) {
  AddPause(settings_.head_pause);
  vox_.CheckTrue(handle_, vox_.AddText(handle_, fragment.c_str()));
  AddPause(settings_.tail_pause);
  hand_over_.ResetCounter();
  vox_.CheckTrue(handle_, vox_.Synthesize(handle_));
}

void VoxSpeech::SpeakAhead(const std::string& fragment) {
  // After a failure the file being finished ends the run.
  if (stop_sent_ || hand_over_.state() < 0) return;
  // The library speaks into its own memory until the callback, which runs
  // only inside voxSynchronize, hands the buffers on: after BeginFile.
  spoken_ahead_ = true;
  StartSpeaking(fragment);
}

void VoxSpeech::Speak(const std::string& fragment) {
  if (!spoken_ahead_) StartSpeaking(fragment);
  spoken_ahead_ = false;
  const VoxBool synchronized = vox_.Synchronize(handle_);
  // A synthesis stopped after a failure of ours ends with that failure's
  // message, which finishing the file gives.
  if (stop_sent_ || hand_over_.state() < 0) return;
  vox_.CheckTrue(handle_, synchronized);
}

int VoxSpeech::Callback(VoxHandle handle, int message, intptr_t value, void*) {
  if (message != MsgSampleBuffer || !active_) return DataProcessed;
  return active_->OnSamples(handle, value);
}

int VoxSpeech::OnSamples(VoxHandle handle, intptr_t samples) {
  const int answer = hand_over_.OnSamples(samples_.get(), static_cast<long>(samples));
  if (answer == HandOver::kAbort && !stop_sent_) {
    // The library offers a refused buffer again and again; stopping the
    // synthesis is what lets voxSynchronize return, and the run then ends
    // with the failure's own message.
    stop_sent_ = true;
    vox_.Stop(handle);
  }
  if (settings_.verbosity == 3 && answer == HandOver::kProcessed) {
    const long counter = hand_over_.AddToCounter(static_cast<long>(samples));
    out_ << counter / 512 << "k\r" << std::flush;
  }
  return answer;
}

void VoxSpeech::FinishFile() {
  const int error = encoder_.Finish(hand_over_.WaitUntilSettled() == HandOver::kIdle);
  if (error != 0 && hand_over_.state() >= 0) hand_over_.Failed(HandOver::kWriteFailed, error);
  ThrowForState();
}

void VoxSpeech::ThrowForState() {
  switch (hand_over_.state()) {
    case HandOver::kGrowthFailed:
      throw OutOfMemory(31, hand_over_.error_value());
    case HandOver::kWriteFailed:
      throw FileWriteError(file_path_, static_cast<int>(hand_over_.error_value()));
    case HandOver::kEncoderFailed:
      throw Mp3EncoderError(hand_over_.error_value());
    default:
      return;
  }
}

void VoxSpeech::Close() noexcept {
  if (handle_) {
    // The library stops speaking into the buffer before anything goes.
    try {
      handle_ = vox_.Delete(handle_);
    } catch (const ConverterError&) {
    }
    handle_ = nullptr;
  }
  if (thread_) {
    thread_->Stop();
    thread_.reset();
  }
  encoder_.Close();
  samples_.reset();
  if (active_ == this) active_ = nullptr;
}

}  // namespace converter
