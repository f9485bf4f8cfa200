/*
 * Keeps the byte bookkeeping for the ring in front of the wave device. Add cuts incoming bytes
 * into 2000-byte buffers: it holds them until eight are full, then releases each one as soon as it
 * fills. Finish releases whatever is held plus the partial tail, and Room caps intake at ten
 * buffers.
 */
#include "speech/output/wave_ring.h"

#include <algorithm>

namespace vox {

std::size_t WaveRing::Held() const { return held_.size() * kBufferBytes + filling_.size(); }

std::size_t WaveRing::Room(uint64_t unplayed) const {
  const uint64_t used = unplayed + Held();
  const uint64_t total = kBuffers * kBufferBytes;
  // For example, 6000 unplayed bytes and 4005 held leave 20000 - 10005 = 9995. Any total at or
  // above 20000 answers 0 rather than wrapping.
  return used >= total ? 0 : static_cast<std::size_t>(total - used);
}

std::vector<std::string> WaveRing::Add(std::string_view bytes) {
  std::vector<std::string> due;
  while (!bytes.empty()) {
    const std::size_t take = std::min(bytes.size(), kBufferBytes - filling_.size());
    filling_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    // A partial buffer stays in filling_ until a later Add or Finish completes it.
    if (filling_.size() < kBufferBytes) break;
    if (playing_) {
      due.push_back(std::move(filling_));
    } else {
      held_.push_back(std::move(filling_));
      if (held_.size() >= kStartAfter) {
        playing_ = true;
        for (std::string& buffer : held_) due.push_back(std::move(buffer));
        held_.clear();
      }
    }
    filling_.clear();
  }
  return due;
}

std::vector<std::string> WaveRing::Finish() {
  std::vector<std::string> due = std::move(held_);
  held_.clear();
  if (!filling_.empty()) due.push_back(std::move(filling_));
  filling_.clear();
  if (!due.empty()) playing_ = true;
  return due;
}

void WaveRing::Clear() {
  filling_.clear();
  held_.clear();
  playing_ = false;
}

}  // namespace vox
