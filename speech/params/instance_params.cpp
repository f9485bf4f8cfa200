/*
 * Range checks and the client/stored mapping for the twelve instance parameters. Every value must
 * lie between 0 and its table maximum, and the language must also decode to an available preset
 * block.
 */
#include "speech/params/instance_params.h"

#include "speech/params/language_id.h"

namespace vox {
namespace {

// Highest raw value of each parameter; every range starts at 0.
constexpr int32_t kParamMaximum[kInstanceParamCount] = {
    1, 1, 3, 1, 100, 1, 100, 1, 1, INT32_MAX, 1, 1};

bool IsLanguageAvailable(int32_t value, const PresetTable& presets) {
  uint32_t id = static_cast<uint32_t>(value);
  uint32_t language = LanguageOf(id);
  // The dialect reads signed, so a low half of 0xFFFF gives -1 and fails the dialect >= 0 test.
  int dialect = DialectOf(id);
  return language >= 1 && language <= kPresetLanguages && dialect >= 0 &&
         dialect < kPresetDialects && presets.Available(id);
}

}  // namespace

bool IsInstanceParam(int param) { return param >= 0 && param < kInstanceParamCount; }

bool AcceptsParamValue(int param, int32_t value, const PresetTable& presets) {
  if (!IsInstanceParam(param) || value < 0 || value > kParamMaximum[param]) return false;
  return param != ParamLanguage || IsLanguageAvailable(value, presets);
}

int32_t ClientParamValue(int param, int32_t stored) {
  if (param != ParamDa) return stored;
  return stored == 0 ? 1 : 0;
}

// Inverting 0 and 1 is its own inverse, so storing uses the same mapping as reading.
int32_t StoredParamValue(int param, int32_t client) { return ClientParamValue(param, client); }

}  // namespace vox
