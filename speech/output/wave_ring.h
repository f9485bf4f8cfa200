// The buffer ring in front of the wave device: ten buffers of 2000 bytes.
// Playback starts once eight are filled; after that each buffer goes to the
// device as soon as it is full, and the final partial one when the speech
// ends. Plain bookkeeping over bytes: the device output does the writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vox {

class WaveRing {
 public:
  static constexpr std::size_t kBuffers = 10;
  static constexpr std::size_t kBufferBytes = 2000;
  static constexpr std::size_t kStartAfter = 8;

  // Bytes that may be added now, when `unplayed` bytes handed to the device
  // have not been played yet.
  std::size_t Room(uint64_t unplayed) const;
  // Takes bytes (at most Room()); answers the buffers due for the device.
  std::vector<std::string> Add(std::string_view bytes);
  // The end of the speech: every buffer still held, the partial one last.
  std::vector<std::string> Finish();
  // Everything handed over has played: the next speech waits for eight
  // buffers again.
  void Restart() { playing_ = false; }
  void Clear();

  // Bytes taken but not handed to the device yet.
  std::size_t Held() const;
  bool Playing() const { return playing_; }

 private:
  std::string filling_;
  std::vector<std::string> held_;  // filled before playback started
  bool playing_ = false;
};

}  // namespace vox
