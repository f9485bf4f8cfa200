// The option grammar on arbitrary bytes, as one option and as a settings
// file: nothing may crash, a refused option changes nothing, and an accepted
// one leaves every field inside its range.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "converter/error.h"
#include "converter/options.h"
#include "converter/settings_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool VoiceValueIn(int v, int low, int high) { return v == -1 || (v >= low && v <= high); }

void CheckRanges(const converter::ConverterSettings& s) {
  Require(s.voice >= 0 && s.voice <= 8);
  Require(VoiceValueIn(s.speed, 70, 1297));
  Require(VoiceValueIn(s.pitch, 40, 422));
  Require(VoiceValueIn(s.volume, 656, 65535));
  Require(s.sample_rate == 8000 || s.sample_rate == 11025);
  Require(s.resample >= -1 && s.resample <= 48000);
  Require(s.bit_rate >= 8 && s.bit_rate <= 128);
  Require(s.group_size == 0 || (s.group_size >= 5 && s.group_size <= 50));
  Require(s.fragment_size >= 1024 && s.fragment_size <= 128 * 1024 && s.fragment_size % 1024 == 0);
  Require(s.verbosity >= 0 && s.verbosity <= 3);
  Require(s.file_prefix.find('/') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  converter::ConverterSettings settings;
  settings.speed = 300;
  const converter::ConverterSettings before = settings;
  if (converter::ApplyOption(text, settings)) {
    CheckRanges(settings);
  } else {
    Require(settings == before);
  }
  converter::ConverterSettings from_file;
  try {
    converter::ApplySettingsText(text, from_file);
  } catch (const converter::ConverterError&) {
  }
  CheckRanges(from_file);
  return 0;
}
