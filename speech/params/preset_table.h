// The preset voices 1..8 of every installed language and dialect, read once
// per process from the configuration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "speech/params/voice_record.h"

namespace vox {

inline constexpr int kPresetLanguages = 7;  // languages 1..7
inline constexpr int kPresetDialects = 2;   // dialects 0..1
inline constexpr int kPresetCount = 8;      // voices 1..8

// What the preset loader needs of the configuration.
class PresetSource {
 public:
  virtual ~PresetSource() = default;
  // Section names without their brackets, in the configuration's order.
  virtual std::vector<std::string> SectionNames() = 0;
  // Value of `key` in `section` (no brackets), or nothing when absent.
  virtual std::optional<std::string> Value(const std::string& section,
                                           const std::string& key) = 0;
};

struct PresetBlock {
  int32_t available;  // 1 = the configuration has a section for it
  VoiceRecord voices[kPresetCount];
};

// Fixed name of preset voice 1..8 ("" for any other number).
std::string_view PresetName(int voice);

// Raw voice parameters from a "VoiceN" value: up to eight decimal integers
// separated by blanks; reading stops at the first text that is not one, and
// the parameters not read stay 0.
void ParsePresetValues(std::string_view text, int32_t (&params)[kVoiceParamCount]);

class PresetTable {
 public:
  PresetTable();

  // Clears the table, then fills it from every section named by a language
  // identifier of languages 1..7 and dialects 0..1.
  void Load(PresetSource& source);

  // True when the block of that language and dialect is available.
  bool Available(uint32_t languageId) const;

  // Preset `voice` (1..8) of a language and dialect. A language without a
  // block in the table, or a voice number outside 1..8, gives an empty,
  // undefined voice.
  const VoiceRecord& Preset(uint32_t languageId, int voice) const;

 private:
  const PresetBlock* Block(uint32_t languageId) const;
  PresetBlock* Block(uint32_t languageId);
  void LoadSection(PresetSource& source, const std::string& section, PresetBlock& block);

  PresetBlock blocks_[kPresetLanguages * kPresetDialects];
};

}  // namespace vox
