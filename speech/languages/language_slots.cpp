/*
 * Builds the slot layout from the highest language and dialect in the section names, and maps an
 * identifier to a slot: one row per language and one column per dialect.
 */
#include "speech/languages/language_slots.h"

#include <algorithm>

namespace vox {

LanguageSlots LanguageSlots::FromSections(const std::vector<std::string>& sectionNames) {
  uint32_t languages = 0;
  uint32_t dialects = 0;
  for (const std::string& name : sectionNames) {
    const LanguageId id = RecordOfSection(name).id;
    // Sections that give language 0, such as "[general]", do not widen the layout.
    if (LanguageOf(id) == 0) continue;
    languages = std::max(languages, LanguageOf(id));
    // The dialect is the low 16 bits of the identifier.
    dialects = std::max(dialects, id & 0xFFFFu);
  }
  return LanguageSlots(languages, dialects);
}

std::optional<std::size_t> LanguageSlots::IndexOf(LanguageId id) const {
  const uint32_t language = LanguageOf(id);
  const uint32_t dialect = id & 0xFFFFu;
  // A dialect above the highest would spill into the next language's row, so it is refused here.
  if (language == 0 || language > highest_language_ || dialect > highest_dialect_) {
    return std::nullopt;
  }
  // With highest dialect 1, identifier 2.1 gives (2 - 1) x 2 + 1 = 3.
  return static_cast<std::size_t>(language - 1) * (highest_dialect_ + 1) + dialect;
}

}  // namespace vox
