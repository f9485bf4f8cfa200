/*
 * Rewrites a text while following its backquote annotations, applying the language, parameter and
 * voice settings they carry to every given mirror in text order. TrackAnnotations runs a Tracker
 * that copies the text byte by byte. A backslash passes through together with the byte after it.
 * Each backquote goes to Annotation, which tries a language annotation, then the two-letter codes
 * of kCodes, then a standard voice number, and otherwise copies the backquote alone. Pitch, speed
 * and volume numbers are replaced by the raw values they store, and other annotations are copied
 * as written. Settings land in each mirror as they are met, so later annotations see earlier ones:
 * StandardVoice reads the language that an earlier language annotation set.
 */
#include "speech/instance/annotation_tracking.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string_view>

#include "speech/languages/text_splitter.h"
#include "speech/params/instance_params.h"
#include "speech/params/language_id.h"
#include "speech/params/voice_units.h"

namespace vox {
namespace {

// Answers 99 for any byte that is not a digit, which is above every base used, so the `< base`
// test in ReadNumber stops on it.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Space and tab through carriage return, the same bytes isspace accepts in the C locale.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct Number {
  int32_t value = 0;
  std::size_t end = 0;  // index after the last byte read
};

// Reads a number at text[at] as "%i%n" would; values beyond the int range
// saturate. Nothing when no digit follows.
std::optional<Number> ReadNumber(std::string_view text, std::size_t at) {
  std::size_t i = at;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  // A hex prefix counts only when a hex digit follows it. In "0xg" the base falls to 8, the '0' is
  // read as the number 0, and reading ends at the 'x'.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      DigitValue(text[i + 2]) < 16) {
    base = 16;
    i += 2;
  } else if (i < text.size() && text[i] == '0') {
    base = 8;
  }
  const std::size_t digits = i;
  int64_t value = 0;
  while (i < text.size() && DigitValue(text[i]) < base) {
    // The cap of INT_MAX + 1 lets "-2147483648" reach INT_MIN after negation and keeps long digit
    // runs from overflowing. For example, "99999999999" stops at 2147483648 and is then clamped to
    // INT_MAX.
    value = std::min<int64_t>(value * base + DigitValue(text[i]), int64_t{INT_MAX} + 1);
    ++i;
  }
  // A sign or blanks with no digit after them give no number, and the caller then treats the
  // backquote as plain text.
  if (i == digits) return std::nullopt;
  if (negative) value = -value;
  return Number{static_cast<int32_t>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)), i};
}

// Annotation codes and the mirror value each sets.
enum class Target {
  kParam,           // an instance parameter, if within 0..max
  kVoice,           // a voice parameter, if within 0..max
  kVoiceLimited,    // a voice parameter, if not negative; capped at max
  kVoiceConverted,  // pitch, speed, volume: see Converted()
};
struct Code {
  const char* text;
  Target target;
  int number;  // parameter or voice parameter
  int32_t max;
};
// Each code is two letters, and its number starts right after them (at + 3 from the backquote),
// with any leading blanks skipped.
constexpr Code kCodes[] = {
    {"da", Target::kParam, ParamDa, 1},
    {"ts", Target::kParam, ParamTs, 3},
    {"ty", Target::kParam, ParamTy, 1},
    {"pp", Target::kParam, ParamPp, 1},
    {"vg", Target::kVoice, VoiceGender, 1},
    {"vh", Target::kVoiceLimited, VoiceParamH, 100},
    {"vf", Target::kVoiceLimited, VoiceParamF, 100},
    {"vr", Target::kVoiceLimited, VoiceParamR, 100},
    {"vy", Target::kVoiceLimited, VoiceParamY, 100},
    {"vb", Target::kVoiceConverted, VoicePitchBase, 0},
    {"vs", Target::kVoiceConverted, VoiceSpeed, 0},
    {"vv", Target::kVoiceConverted, VoiceVolume, 0},
};

class Tracker {
 public:
  Tracker(bool physicalUnits, const PresetTable& presets,
          std::initializer_list<TrackedMirror> mirrors)
      : physical_(physicalUnits), presets_(presets), mirrors_(mirrors) {}

  std::string Run(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '\\') {
        // An escape: the backslash and the byte after it are text.
        const std::size_t end = std::min(i + 2, text.size());
        out.append(text.substr(i, end - i));
        i = end;
      } else if (text[i] == '`') {
        i = Annotation(text, i, out);
      } else {
        out.push_back(text[i++]);
      }
    }
    return out;
  }

 private:
  // Applies the annotation at text[at], copies it to `out` (rewritten where
  // needed) and answers where the scan goes on.
  std::size_t Annotation(std::string_view text, std::size_t at, std::string& out) {
    const std::string_view rest = text.substr(at + 1);
    LanguageId language = 0;
    if (const std::size_t length = ReadLanguageAnnotation(text, at, &language)) {
      Language(language);
      out.append(text.substr(at, length));
      return at + length;
    }
    for (const Code& code : kCodes) {
      if (rest.substr(0, 2) != code.text) continue;
      const std::size_t numberAt = at + 3;
      std::optional<Number> number = ReadNumber(text, numberAt);
      // A known code without a number ends the search. The standard-voice test then fails because
      // the second byte is a letter, so only the backquote is copied.
      if (!number) break;
      out.append(text.substr(at, 3));
      // Negative numbers of converted codes go to Apply, which ignores them, and they are copied
      // as written.
      if (code.target == Target::kVoiceConverted && number->value >= 0) {
        out += std::to_string(Converted(code.number, number->value));
      } else {
        Apply(code, number->value);
        out.append(text.substr(numberAt, number->end - numberAt));
      }
      return number->end;
    }
    // "v" not followed by a lowercase letter: for example, "`v3" picks standard voice 3, while
    // "`vz" is not an annotation.
    if (rest.size() >= 2 && rest[0] == 'v' && !(rest[1] >= 'a' && rest[1] <= 'z')) {
      if (std::optional<Number> number = ReadNumber(text, at + 2)) {
        StandardVoice(number->value);
        out.append(text.substr(at, number->end - at));
        return number->end;
      }
    }
    out.push_back('`');
    return at + 1;
  }

  void Apply(const Code& code, int32_t value) {
    if (value < 0) return;
    // Limited values are capped first, so `vh250 stores 100. Other targets above max are dropped,
    // so `vg2 changes nothing.
    if (code.target == Target::kVoiceLimited) value = std::min(value, code.max);
    if (value > code.max) return;
    for (const TrackedMirror& mirror : mirrors_) {
      if (code.target == Target::kParam) {
        (*mirror.params)[code.number] = value;
      } else {
        StoreRawValue(*mirror.voice, code.number, value);
      }
    }
  }

  // Stores the raw value of a pitch, speed or volume number and answers it.
  int32_t Converted(int voiceParam, int32_t value) {
    // Physical units are turned into raw units first. The raw value is then capped at the top of
    // its raw range, and that capped value is also what replaces the number in the text.
    int32_t raw = physical_ ? PhysicalToRaw(voiceParam, value) : value;
    raw = std::min(raw, VoiceRawRange(voiceParam).max);
    for (const TrackedMirror& mirror : mirrors_) StoreRawValue(*mirror.voice, voiceParam, raw);
    return raw;
  }

  void Language(LanguageId id) {
    // Only languages inside the preset table's bounds that the table reports available are stored.
    // Any other language annotation is copied but changes no mirror.
    if (LanguageOf(id) < 1 || LanguageOf(id) > kPresetLanguages || DialectOf(id) < 0 ||
        DialectOf(id) >= kPresetDialects || !presets_.Available(id)) {
      return;
    }
    for (const TrackedMirror& mirror : mirrors_) {
      (*mirror.params)[ParamLanguage] = static_cast<int32_t>(id);
    }
  }

  void StandardVoice(int32_t voice) {
    if (voice < 1 || voice > kPresetCount) return;
    for (const TrackedMirror& mirror : mirrors_) {
      // Each mirror uses its own current language, so mirrors in different languages can receive
      // different presets for one voice number.
      const auto language = static_cast<uint32_t>((*mirror.params)[ParamLanguage]);
      const VoiceRecord& preset = presets_.Preset(language, voice);
      // An undefined preset leaves that mirror's voice as it was.
      if (preset.defined) *mirror.voice = preset;
    }
  }

  bool physical_;
  const PresetTable& presets_;
  // The list refers to the caller's backing array. The Tracker exists only within the full
  // expression in TrackAnnotations, during the call that keeps that array alive.
  std::initializer_list<TrackedMirror> mirrors_;
};

}  // namespace

void TrackAnnotations(std::string& text, bool physicalUnits, const PresetTable& presets,
                      std::initializer_list<TrackedMirror> mirrors) {
  // The text is replaced by the rewritten copy in one assignment after the whole scan.
  text = Tracker(physicalUnits, presets, mirrors).Run(text);
}

}  // namespace vox
