// A wave-out device: one mono PCM playback stream through ALSA.
#pragma once

#include <cstddef>
#include <string>

struct _snd_pcm;

namespace platform {

class PcmDevice {
 public:
  enum class OpenResult { kOk, kBusy, kFailed };

  // The ALSA name of device `number`: -1 is "default", n is card n. The
  // environment variable VOX_ALSA_DEVICE, when set and not empty, names the
  // device for every number (tests point it at "null").
  static std::string NameOf(int number);

  PcmDevice() = default;
  ~PcmDevice();
  PcmDevice(const PcmDevice&) = delete;
  PcmDevice& operator=(const PcmDevice&) = delete;

  // Opens `name` for mono linear PCM at `rate` Hz with 8 (unsigned) or 16
  // (signed little-endian) bits, with room for at least `bufferBytes`
  // unplayed bytes. Playback starts with the first write.
  OpenResult Open(const std::string& name, int rate, int bits, std::size_t bufferBytes);
  bool IsOpen() const { return pcm_ != nullptr; }
  void Close();

  // Queues whole frames; false when the device failed. Recovers from an
  // underrun (the device ran dry between writes) by itself.
  bool Write(const void* bytes, std::size_t byteCount);
  // Bytes written but not played yet; -1 when the device failed.
  long UnplayedBytes();
  // Device pause and restart. A device that is not playing is paused by
  // simply not being written to: answered true.
  bool Pause(bool paused);
  // Drops everything not played yet; the device stays open and ready.
  bool Reset();

  const std::string& ErrorText() const { return error_; }

 private:
  bool Fail(int code);

  ::_snd_pcm* pcm_ = nullptr;
  int frame_bytes_ = 2;
  std::string error_;
};

}  // namespace platform
