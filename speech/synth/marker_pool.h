// Numbered marker slots (ids from 1) handed to the engine in place of the
// values they stand for, recycled through a free list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>


namespace vox {

enum class MarkerKind { kIndex = 0, kPhoneme = 1, kEndOfAudio = 2 };

struct Marker {
  MarkerKind kind = MarkerKind::kIndex;
  int32_t value = 0;  // index value, or the phoneme's key
};

class MarkerPool {
 public:
  static constexpr std::size_t kMaxSlots = 65536;

  // The id of a new slot holding `marker`; nothing when the pool is exhausted.
  std::optional<int32_t> Take(const Marker& marker);
  // The marker of a slot still in use; nothing for an unknown id.
  std::optional<Marker> Release(int32_t id);
  void Reset();

 private:
  struct Slot {
    Marker marker;
    bool used = false;
  };
  std::vector<Slot> slots_;
  std::vector<int32_t> free_;
};

}  // namespace vox
