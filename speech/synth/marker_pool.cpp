/*
 * Hands out slot ids starting at 1, reusing released ids last-in first-out before growing the
 * pool, and maps an id back to its marker once, on release.
 */
#include "speech/synth/marker_pool.h"

namespace vox {

std::optional<int32_t> MarkerPool::Take(const Marker& marker) {
  int32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    if (slots_.size() >= kMaxSlots) return std::nullopt;
    slots_.emplace_back();
    id = static_cast<int32_t>(slots_.size());
  }
  // Slot id n lives at index n - 1, so id 3 is slots_[2].
  slots_[id - 1] = Slot{marker, true};
  return id;
}

std::optional<Marker> MarkerPool::Release(int32_t id) {
  if (id < 1 || static_cast<std::size_t>(id) > slots_.size() || !slots_[id - 1].used) {
    return std::nullopt;
  }
  slots_[id - 1].used = false;
  free_.push_back(id);
  return slots_[id - 1].marker;
}

void MarkerPool::Reset() {
  slots_.clear();
  free_.clear();
}

}  // namespace vox
