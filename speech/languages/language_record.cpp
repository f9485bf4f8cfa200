/*
 * Builds the text and record forms of language identifiers: a section name without its brackets
 * becomes the record's text, and parsing that text gives the identifier.
 */
#include "speech/languages/language_record.h"

#include <cstdio>

namespace vox {

std::string LanguageIdText(LanguageId id) {
  char text[24];
  // The low 16 bits give the part after the dot.
  std::snprintf(text, sizeof text, "%u.%u", LanguageOf(id), id & 0xFFFFu);
  return text;
}

std::string SectionLanguageText(std::string_view bracketed) {
  // Names shorter than two characters give an empty text.
  if (bracketed.size() < 2) return {};
  std::string_view inner = bracketed.substr(1, bracketed.size() - 2);
  // Example: "[1.0]" gives "1.0", and longer inner texts keep their first 12 bytes.
  return std::string(inner.substr(0, kLanguageTextMax));
}

LanguageModuleRecord RecordOfSection(std::string_view bracketed) {
  LanguageModuleRecord record;
  record.text = SectionLanguageText(bracketed);
  // A text that does not parse gives 0.
  record.id = ParseLanguageId(record.text).value_or(0);
  return record;
}

}  // namespace vox
