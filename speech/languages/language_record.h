// The language a module serves, and the text forms of language identifiers
// as the configuration's section names carry them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "speech/params/language_id.h"

namespace vox {

using LanguageId = uint32_t;

// The text form of a section name or identifier: at most this many bytes.
constexpr std::size_t kLanguageTextMax = 12;

// The language a module serves: its identifier and the section name it came from.
struct LanguageModuleRecord {
  LanguageId id = 0;
  std::string text;  // at most kLanguageTextMax bytes
};

// "%u.%u" of language and dialect.
std::string LanguageIdText(LanguageId id);

// A configuration section name without its first and last character (the
// brackets), cut to kLanguageTextMax bytes.
std::string SectionLanguageText(std::string_view bracketed);

// The record for a bracketed section name; a name that is no language
// identifier gives identifier 0, which no table has a slot for.
LanguageModuleRecord RecordOfSection(std::string_view bracketed);

}  // namespace vox
