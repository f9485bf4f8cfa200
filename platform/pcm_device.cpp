/*
 * Drives one ALSA playback stream of mono 8- or 16-bit PCM. Open sets the hardware and software
 * parameters so that the first write starts playback; Write, UnplayedBytes, Pause and Reset then
 * act on that one handle, and ALSA failures store their text through Fail for ErrorText. Open
 * closes any earlier stream first, and the destructor closes the last one.
 */
#include "platform/pcm_device.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

// ALSA writes its own complaints to stderr; callers get ours instead.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Installs the quiet handler once per process, however many devices are opened and from however
// many threads.
void SilenceAlsaOnce() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&QuietAlsa); });
}

}  // namespace

std::string PcmDevice::NameOf(int number) {
  const char* forced = std::getenv("VOX_ALSA_DEVICE");
  if (forced != nullptr && *forced != '\0') return forced;
  if (number < 0) return "default";
  return "plughw:" + std::to_string(number);
}

PcmDevice::~PcmDevice() { Close(); }

bool PcmDevice::Fail(int code) {
  error_ = snd_strerror(code);
  return false;
}

PcmDevice::OpenResult PcmDevice::Open(const std::string& name, int rate, int bits,
                                      std::size_t bufferBytes) {
  SilenceAlsaOnce();
  Close();
  if (bits != 8 && bits != 16) {
    error_ = "unsupported sample size";
    return OpenResult::kFailed;
  }
  // Opened without blocking, so a device in use answers at once.
  int rc = snd_pcm_open(&pcm_, name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  if (rc < 0) {
    pcm_ = nullptr;
    Fail(rc);
    // With the non-blocking open, a device held by another program answers busy or try-again at
    // once, which the caller can tell apart from a real failure.
    return rc == -EBUSY || rc == -EAGAIN ? OpenResult::kBusy : OpenResult::kFailed;
  }
  frame_bytes_ = bits / 8;
  const snd_pcm_format_t format = bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  // Buffer length in seconds: 22000 bytes of 16-bit audio at 11025 Hz is 22000 / 2 / 11025, about
  // 1.0 s, so the latency asked for is about 1.5 s plus 0.1 s, 1,596,599 microseconds.
  const double seconds = static_cast<double>(bufferBytes) / frame_bytes_ / rate;
  const unsigned latencyUs = static_cast<unsigned>(seconds * 1.5e6) + 100000;
  snd_pcm_sw_params_t* sw = nullptr;
  // Back to blocking mode, so that Write waits for room in the buffer instead of failing with
  // try-again.
  rc = snd_pcm_nonblock(pcm_, 0);
  if (rc >= 0) rc = snd_pcm_set_params(pcm_, format, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                       static_cast<unsigned>(rate), 1, latencyUs);
  if (rc >= 0) rc = snd_pcm_sw_params_malloc(&sw);
  if (rc >= 0) rc = snd_pcm_sw_params_current(pcm_, sw);
  // A start threshold of one frame starts playback as soon as anything is queued.
  if (rc >= 0) rc = snd_pcm_sw_params_set_start_threshold(pcm_, sw, 1);
  if (rc >= 0) rc = snd_pcm_sw_params(pcm_, sw);
  if (sw != nullptr) snd_pcm_sw_params_free(sw);
  if (rc < 0) {
    Fail(rc);
    Close();
    return rc == -EBUSY ? OpenResult::kBusy : OpenResult::kFailed;
  }
  return OpenResult::kOk;
}

void PcmDevice::Close() {
  if (pcm_ == nullptr) return;
  snd_pcm_drop(pcm_);
  snd_pcm_close(pcm_);
  pcm_ = nullptr;
}

bool PcmDevice::Write(const void* bytes, std::size_t byteCount) {
  if (pcm_ == nullptr) return Fail(-EBADFD);
  const auto* at = static_cast<const unsigned char*>(bytes);
  // A trailing partial frame is dropped: 4001 bytes at 16 bits queues 2000 frames.
  snd_pcm_uframes_t frames = byteCount / static_cast<std::size_t>(frame_bytes_);
  while (frames > 0) {
    snd_pcm_sframes_t written = snd_pcm_writei(pcm_, at, frames);
    if (written < 0) {
      // An underrun is repaired and the remaining frames are written again; only a failed recovery
      // ends the write.
      const int rc = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
      if (rc < 0) return Fail(rc);
      continue;
    }
    frames -= static_cast<snd_pcm_uframes_t>(written);
    // `written` counts frames, so the pointer moves by frames times the frame size.
    at += written * frame_bytes_;
  }
  return true;
}

long PcmDevice::UnplayedBytes() {
  if (pcm_ == nullptr) return -1;
  const snd_pcm_state_t state = snd_pcm_state(pcm_);
  // Ran dry or never started with nothing queued: everything has played.
  if (state == SND_PCM_STATE_XRUN || state == SND_PCM_STATE_SETUP) return 0;
  snd_pcm_sframes_t delay = 0;
  const int rc = snd_pcm_delay(pcm_, &delay);
  // -EPIPE means an underrun came after the state check: the queue has drained.
  if (rc == -EPIPE) return 0;
  if (rc < 0) {
    Fail(rc);
    return -1;
  }
  return delay < 0 ? 0 : static_cast<long>(delay) * frame_bytes_;
}

bool PcmDevice::Pause(bool paused) {
  if (pcm_ == nullptr) return Fail(-EBADFD);
  const snd_pcm_state_t state = snd_pcm_state(pcm_);
  if (paused && state != SND_PCM_STATE_RUNNING) return true;
  if (!paused && state != SND_PCM_STATE_PAUSED) return true;
  const int rc = snd_pcm_pause(pcm_, paused ? 1 : 0);
  return rc < 0 ? Fail(rc) : true;
}

bool PcmDevice::Reset() {
  if (pcm_ == nullptr) return true;
  int rc = snd_pcm_drop(pcm_);
  // Drop leaves the stream stopped; prepare makes it ready again so the next write restarts
  // playback.
  if (rc >= 0) rc = snd_pcm_prepare(pcm_);
  return rc < 0 ? Fail(rc) : true;
}

}  // namespace platform
