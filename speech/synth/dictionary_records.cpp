/*
 * Owns dictionary records on the heap and identifies them by address: Add hands out the pointer,
 * Contains and Remove match by pointer identity, and Find matches by module and id.
 */
#include "speech/synth/dictionary_records.h"

#include <algorithm>

namespace vox {

DictionaryRecord* DictionaryRegistry::Add(const DictionaryRecord& record) {
  // Each record has its own allocation, so pointers already handed out stay valid when the vector
  // grows.
  records_.push_back(std::make_unique<DictionaryRecord>(record));
  return records_.back().get();
}

bool DictionaryRegistry::Contains(const DictionaryRecord* record) const {
  return record != nullptr &&
         std::any_of(records_.begin(), records_.end(),
                     [record](const auto& own) { return own.get() == record; });
}

void DictionaryRegistry::Remove(const DictionaryRecord* record) {
  std::erase_if(records_, [record](const auto& own) { return own.get() == record; });
}

DictionaryRecord* DictionaryRegistry::Find(uint64_t module, int id) const {
  auto it = std::find_if(records_.begin(), records_.end(), [&](const auto& own) {
    return own->module == module && own->id == id;
  });
  return it == records_.end() ? nullptr : it->get();
}

}  // namespace vox
