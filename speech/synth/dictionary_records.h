// The dictionaries a synthesizer has handed out. A dictionary handle is the
// address of its record; the registry owns the records and recognises its
// own, so a handle that was deleted or never made is refused, never read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "speech/languages/language_record.h"

namespace vox {

struct DictionaryRecord {
  LanguageId language;  // current when the dictionary was made
  uint64_t module;      // serial of the engine module that made it
  int id;               // the engine's dictionary id, never 0
};

class DictionaryRegistry {
 public:
  // The new record; throws std::bad_alloc.
  DictionaryRecord* Add(const DictionaryRecord& record);
  // Whether `record` is one of this registry's (the pointer is not read).
  bool Contains(const DictionaryRecord* record) const;
  void Remove(const DictionaryRecord* record);
  // The record of a module's dictionary id; null when there is none.
  DictionaryRecord* Find(uint64_t module, int id) const;

 private:
  std::vector<std::unique_ptr<DictionaryRecord>> records_;
};

}  // namespace vox
