// The slot layout of a per-language table: (highest language number) x
// (highest dialect number + 1) slots, taken from the configuration's section
// names. An identifier with language 0, a language above the highest or a
// dialect above the highest has no slot.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "speech/languages/language_record.h"

namespace vox {

class LanguageSlots {
 public:
  LanguageSlots() = default;
  LanguageSlots(uint32_t highestLanguage, uint32_t highestDialect)
      : highest_language_(highestLanguage), highest_dialect_(highestDialect) {}

  // From bracketed section names, as the configuration reader lists them.
  static LanguageSlots FromSections(const std::vector<std::string>& sectionNames);

  std::size_t Count() const {
    return static_cast<std::size_t>(highest_language_) * (highest_dialect_ + 1);
  }
  std::optional<std::size_t> IndexOf(LanguageId id) const;

 private:
  uint32_t highest_language_ = 0;
  uint32_t highest_dialect_ = 0;
};

// A table of T, one per slot.
template <class T>
class LanguageTable {
 public:
  LanguageTable() = default;
  explicit LanguageTable(LanguageSlots slots) : slots_(slots), items_(slots.Count()) {}

  const LanguageSlots& Slots() const { return slots_; }
  // Null when the identifier has no slot.
  T* Find(LanguageId id) {
    auto index = slots_.IndexOf(id);
    return index ? &items_[*index] : nullptr;
  }
  std::vector<T>& Items() { return items_; }

 private:
  LanguageSlots slots_;
  std::vector<T> items_;
};

}  // namespace vox
