/*
 * Holds the preset voices 1..8 for each language and dialect that the configuration names. Load
 * clears all blocks, then takes every section whose name parses as a language identifier and that
 * Block maps into the table, and LoadSection fills that block from its "VoiceN" keys. Available
 * and Preset read back through the same Block mapping. An identifier outside languages 1..7 or
 * dialects 0..1 has no block, so reads of it fall back to an empty voice.
 */
#include "speech/params/preset_table.h"

#include <cctype>
#include <charconv>
#include <string>
#include <utility>

#include "speech/params/language_id.h"

namespace vox {
namespace {

// Indexed by voice number minus one, so entry 0 is the name of voice 1.
constexpr std::string_view kPresetNames[kPresetCount] = {
    "Adult Male 1",   "Adult Female 1", "Child 1",          "Adult Male 2",
    "Adult Male 3",   "Adult Female 2", "Elderly Female 1", "Elderly Male 1"};

// Value-initialised, so defined is 0 and name is empty. Preset returns it by reference, which
// needs its static lifetime.
const VoiceRecord kNoVoice{};

// The cast keeps chars above 127 from reaching isspace as negative values, which it does not
// accept.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string_view PresetName(int voice) {
  if (voice < 1 || voice > kPresetCount) return {};
  return kPresetNames[voice - 1];
}

void ParsePresetValues(std::string_view text, int32_t (&params)[kVoiceParamCount]) {
  // Zeroing first is what leaves every parameter after an early stop at 0.
  for (int32_t& param : params) param = 0;
  const char* cursor = text.data();
  const char* end = text.data() + text.size();
  for (int32_t& param : params) {
    while (cursor != end && IsBlank(*cursor)) ++cursor;
    // from_chars takes a leading '-' but not '+', so the sign is skipped here: "+4" reads as 4.
    if (cursor != end && *cursor == '+') ++cursor;
    int32_t value = 0;
    // Parsing stops at the first non-digit without an error, so "5abc" yields 5, and the next
    // round then fails on 'a'.
    auto [next, error] = std::from_chars(cursor, end, value);
    // A number too large for an int is not taken: it would wrap.
    if (error != std::errc()) return;
    // Only a fully parsed value is stored; on failure the remaining parameters keep their 0.
    param = value;
    cursor = next;
  }
}

PresetTable::PresetTable() : blocks_{} {}

void PresetTable::Load(PresetSource& source) {
  // Without this reset, blocks from an earlier Load would stay available after a reload.
  for (PresetBlock& block : blocks_) block = PresetBlock{};
  for (const std::string& section : source.SectionNames()) {
    std::optional<uint32_t> id = ParseLanguageId(section);
    // Sections that are not language identifiers, such as "General", are skipped.
    if (!id) continue;
    PresetBlock* block = Block(*id);
    if (block != nullptr) LoadSection(source, section, *block);
  }
}

void PresetTable::LoadSection(PresetSource& source, const std::string& section,
                              PresetBlock& block) {
  // A section with no "VoiceN" key still makes its block available.
  block.available = 1;
  for (int n = 1; n <= kPresetCount; ++n) {
    std::optional<std::string> value = source.Value(section, "Voice" + std::to_string(n));
    if (!value) continue;
    VoiceRecord& voice = block.voices[n - 1];
    ParsePresetValues(*value, voice.params);
    // Run after parsing so that the physical values match the raw values just read.
    RecomputePhysicalValues(voice);
    // Only voices with a value get a name; the others keep the zeroed, empty name.
    SetVoiceName(voice, PresetName(n));
    voice.defined = 1;
  }
}

bool PresetTable::Available(uint32_t languageId) const {
  const PresetBlock* block = Block(languageId);
  return block != nullptr && block->available == 1;
}

const VoiceRecord& PresetTable::Preset(uint32_t languageId, int voice) const {
  const PresetBlock* block = Block(languageId);
  if (block == nullptr || voice < 1 || voice > kPresetCount) return kNoVoice;
  return block->voices[voice - 1];
}

const PresetBlock* PresetTable::Block(uint32_t languageId) const {
  uint32_t language = LanguageOf(languageId);
  int dialect = DialectOf(languageId);
  if (language < 1 || language > kPresetLanguages || dialect < 0 || dialect >= kPresetDialects) {
    return nullptr;
  }
  // Language 2, dialect 0 gives index 2; language 7, dialect 1 gives 13, the last of the 14
  // blocks.
  return &blocks_[(language - 1) * kPresetDialects + dialect];
}

PresetBlock* PresetTable::Block(uint32_t languageId) {
  // Forwards to the const overload; the cast only removes the const that this call added.
  return const_cast<PresetBlock*>(std::as_const(*this).Block(languageId));
}

}  // namespace vox
