/*
 * Turns one "key=value" option into a change of ConverterSettings through a table of keys.
 * ApplyOption strips an optional "/", splits at the first "=", trims both halves, upper-cases the
 * key and finds its row by long or short key. The row's handler then parses the value and writes
 * it. Handlers come from small factories that capture a pointer to a settings member and its
 * bounds. The handler works on a copy, which replaces the settings only on success.
 */
#include "converter/options.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "converter/number.h"
#include "platform/codepage.h"
#include "platform/paths.h"

namespace converter {
namespace {

using Handler = std::function<bool(const std::string& value, ConverterSettings&)>;

// One row of the option table; apply gets the trimmed value and answers false to refuse it.
struct OptionEntry {
  std::string_view long_key;
  std::string_view short_key;  // empty when the option has none
  bool layout;                 // marks the layout options given on the command line
  Handler apply;
};

// Every byte up to the space counts as blank, tabs and control characters included; the unsigned
// cast keeps bytes of 0x80 and above out, so UTF-8 letters at either end survive trimming.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Upper case of a UTF-8 text, letter by letter where Windows-1252 knows the
// letter; other characters are kept as they are.
std::string UpperUtf8(std::string_view s) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: under 0x80 one byte, up to 0xDF two, up to 0xEF
    // three, else four. ApplyOption has already refused text that is not valid UTF-8.
    size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::string_view one = s.substr(i, len);
    std::string ansi = platform::Utf8ToAnsi(one, '\0');
    // Only a character that comes back as a single non-zero byte is upper-cased in Windows-1252
    // and turned back into UTF-8, so "è" becomes "È"; anything else is copied as it is.
    if (ansi.size() == 1 && ansi[0] != '\0') {
      out += platform::AnsiToUtf8(std::string(1, platform::UpperAnsi(ansi[0])));
    } else {
      out += one;
    }
    i += len;
  }
  return out;
}

std::optional<int64_t> NumberIn(const std::string& value, int64_t low, int64_t high) {
  auto n = ParseInteger(value);
  if (!n || *n < low || *n > high) return std::nullopt;
  return n;
}

// Yes/no words compared without regard to case; any other word gives nothing, which the handlers
// take as a refusal.
std::optional<bool> YesNo(const std::string& word) {
  std::string w = UpperAscii(word);
  if (w == "SI" || w == "S" || w == "ON") return true;
  if (w == "NO" || w == "N" || w == "OFF") return false;
  return std::nullopt;
}

Handler Flag(bool ConverterSettings::*field) {
  return [field](const std::string& v, ConverterSettings& s) {
    auto yes = YesNo(v);
    if (!yes) return false;
    s.*field = *yes;
    return true;
  };
}

Handler Range(int ConverterSettings::*field, int low, int high) {
  return [=](const std::string& v, ConverterSettings& s) {
    auto n = NumberIn(v, low, high);
    if (!n) return false;
    s.*field = static_cast<int>(*n);
    return true;
  };
}

// "*" leaves the voice's own value (-1); else a number in range, converted.
Handler VoiceValue(int ConverterSettings::*field, int low, int high, int (*convert)(int)) {
  return [=](const std::string& v, ConverterSettings& s) {
    if (v == "*") {
      s.*field = -1;
      return true;
    }
    auto n = NumberIn(v, low, high);
    if (!n) return false;
    s.*field = convert(static_cast<int>(*n));
    return true;
  };
}

int Same(int n) { return n; }
// Maps 1..100 onto 656..65535 in integer arithmetic: 1 gives 65534/100 + 1 = 656, 50 gives 32767 +
// 1 = 32768, and 100 gives 65534 + 1 = 65535.
int VolumeScale(int n) { return n * 65534 / 100 + 1; }

// One of a set of words or numbers, each giving a stored value.
template <typename T>
Handler OneOf(T ConverterSettings::*field, std::vector<std::pair<std::string_view, T>> choices) {
  // The value is upper-cased in ASCII and the first choice equal to it wins, so a choice name only
  // ever matches when it is written in upper case.
  return [=](const std::string& v, ConverterSettings& s) {
    std::string word = UpperAscii(v);
    for (const auto& [name, value] : choices) {
      if (word == name) {
        s.*field = value;
        return true;
      }
    }
    return false;
  };
}

bool ApplyResample(const std::string& v, ConverterSettings& s) {
  // A yes word stores -1 and a no word stores 0. Otherwise the short form or the full rate is
  // accepted, so 22 and 22050 both store 22050, while 0 and 22051 are refused.
  if (auto yes = YesNo(v)) {
    s.resample = *yes ? -1 : 0;
    return true;
  }
  static const std::array<std::pair<int, int>, 9> kRates = {{{8, 8000},
                                                             {11, 11025},
                                                             {12, 12000},
                                                             {16, 16000},
                                                             {22, 22050},
                                                             {24, 24000},
                                                             {32, 32000},
                                                             {44, 44100},
                                                             {48, 48000}}};
  auto n = ParseInteger(v);
  if (!n) return false;
  for (auto [short_form, rate] : kRates) {
    if (*n == short_form || *n == rate) {
      s.resample = rate;
      return true;
    }
  }
  return false;
}

bool ApplySampleRate(const std::string& v, ConverterSettings& s) {
  auto n = ParseInteger(v);
  if (!n) return false;
  if (*n == 8 || *n == 8000) {
    s.sample_rate = 8000;
  } else if (*n == 11 || *n == 11025) {
    s.sample_rate = 11025;
  } else {
    return false;
  }
  return true;
}

bool ApplyBitRate(const std::string& v, ConverterSettings& s) {
  static const std::array<int, 9> kRates = {8, 16, 32, 40, 48, 56, 64, 96, 128};
  auto n = ParseInteger(v);
  if (!n || std::find(kRates.begin(), kRates.end(), *n) == kRates.end()) return false;
  s.bit_rate = static_cast<int>(*n);
  return true;
}

bool ApplyGroups(const std::string& v, ConverterSettings& s) {
  // A no word turns grouping off with size 0. A yes word is refused because it gives no size;
  // otherwise the size must be 5 to 50.
  if (auto yes = YesNo(v)) {
    if (*yes) return false;
    s.group_size = 0;
    return true;
  }
  auto n = NumberIn(v, 5, 50);
  if (!n) return false;
  s.group_size = static_cast<int>(*n);
  return true;
}

bool ApplyFragments(const std::string& v, ConverterSettings& s) {
  auto n = NumberIn(v, 1, 128);
  if (!n) return false;
  // The value counts kilobytes: 1 stores 1024 and 128 stores 131072.
  s.fragment_size = static_cast<int>(*n * 1024);
  return true;
}

Handler Pause(std::string ConverterSettings::*field, std::string_view before) {
  return [=](const std::string& v, ConverterSettings& s) {
    auto n = NumberIn(v, 0, 5000);
    if (!n) return false;
    // 0 clears the text. Otherwise twice the number goes to PauseAnnotation, placed between
    // `before` and a CRLF, so 250 gives PauseAnnotation(500); at most 5000 * 2 = 10000.
    s.*field = *n == 0 ? std::string() : std::string(before) +
                                             PauseAnnotation(static_cast<int>(*n) * 2) + "\r\n";
    return true;
  };
}

bool ApplyPriority(const std::string& v, ConverterSettings& s) {
  std::string w = UpperAscii(v);
  if (w == "BASSA" || w == "0") {
    s.priority = PriorityClass::kIdle;
  } else if (w == "NORMALE" || w == "1") {
    s.priority = PriorityClass::kNormal;
  } else {
    auto n = NumberIn(v, 0, 1);  // "+1", "-0" and the like
    if (!n) return false;
    s.priority = *n == 0 ? PriorityClass::kIdle : PriorityClass::kNormal;
  }
  return true;
}

bool ApplyEncoderLibrary(const std::string& v, ConverterSettings& s) {
  // An empty value is accepted but keeps the library already set.
  if (!v.empty()) s.encoder_library = v;
  return true;
}

bool ApplySpeechLibrary(const std::string& v, ConverterSettings& s) {
  // The path is taken only when it names an existing file; otherwise the option still succeeds and
  // nothing changes, as with an empty value.
  if (!v.empty() && platform::IsFile(v)) {
    s.speech_library = v;
    s.speech_library_explicit = true;
  }
  return true;
}

bool ApplyDestination(const std::string& v, ConverterSettings& s) {
  s.destination = v;
  return true;
}

// The prefix becomes part of every MP3 file name, so it may not name a
// folder of its own.
bool ApplyFilePrefix(const std::string& v, ConverterSettings& s) {
  // A value holding "/", such as "../a", is refused; the rest is upper-cased letter by letter.
  if (v.find('/') != std::string::npos) return false;
  s.file_prefix = UpperUtf8(v);
  return true;
}

// The marker is compared with lines of Windows-1252 text.
bool ApplyMarkerLine(const std::string& v, ConverterSettings& s) {
  s.marker_line = platform::UpperAnsi(platform::Utf8ToAnsi(v));
  return true;
}

const std::vector<OptionEntry>& OptionTable() {
  using S = ConverterSettings;
  // FindOption takes the first row whose long or short key equals the ASCII-upper-cased key, so
  // the keys here are upper case; rows marked true are the layout options.
  static const std::vector<OptionEntry> kTable = {
      {"MP3DLL", "", false, ApplyEncoderLibrary},
      {"VOXDLL", "", false, ApplySpeechLibrary},
      {"LINGUA", "L", false,
       OneOf<int32_t>(&S::language, {{"IT", 0x50000},
                                     {"UK", 0x10001},
                                     {"FR", 0x30000},
                                     {"SP", 0x20000},
                                     {"DE", 0x40000},
                                     {"PB", 0x70000},
                                     {"US", 0x10000}})},
      {"VOCE", "V", false, Range(&S::voice, 0, 8)},
      {"VELOCITA", "VE", false, VoiceValue(&S::speed, 70, 1297, Same)},
      {"TONALITA", "TO", false, VoiceValue(&S::pitch, 40, 422, Same)},
      {"VOLUME", "VO", false, VoiceValue(&S::volume, 1, 100, VolumeScale)},
      {"SAMPLE", "SA", false, ApplySampleRate},
      {"RESAMPLE", "RS", false, ApplyResample},
      {"BITRATE", "BR", false, ApplyBitRate},
      {"ID3TAG", "I3", false, Flag(&S::id3_tag)},
      {"TIPOTESTO", "T", false,
       OneOf<TextKind>(&S::text_kind, {{"AUTO", TextKind::kAuto},
                                       {"A", TextKind::kAuto},
                                       {"WINDOWS", TextKind::kWindows},
                                       {"W", TextKind::kWindows},
                                       {"DOS", TextKind::kDos},
                                       {"D", TextKind::kDos}})},
      {"DESTINAZIONE", "D", true, ApplyDestination},
      {"FRAMMENTI", "F", true, ApplyFragments},
      {"GRUPPI", "G", true, ApplyGroups},
      {"NOMEFILE", "NF", true, ApplyFilePrefix},
      {"RIGAFRAMMENTA", "RF", false, ApplyMarkerLine},
      {"PAUSATESTA", "PT", false, Pause(&S::head_pause, "")},
      {"PAUSACODA", "PC", false, Pause(&S::tail_pause, "\r\n")},
      {"TITOLO", "TI", false, Flag(&S::speak_title)},
      {"PRIORITA", "P", false, ApplyPriority},
      {"VERBOSITA", "VB", false, Range(&S::verbosity, 0, 3)},
      {"CONFERMACANCELLA", "CC", false, Flag(&S::confirm_delete)},
      {"AVVISIFINESTRA", "AF", false, Flag(&S::message_windows)},
  };
  return kTable;
}

const OptionEntry* FindOption(const std::string& key) {
  for (const OptionEntry& entry : OptionTable()) {
    // The empty() test matters: a key made only of blanks, as in " =IT", trims to "" and would
    // otherwise match the first row that has no short key.
    if (key == entry.long_key || (!entry.short_key.empty() && key == entry.short_key)) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

bool ApplyOption(std::string_view option, ConverterSettings& settings) {
  // The whole text is checked before any split, so an invalid byte in either the key or the value
  // refuses the option.
  if (!platform::IsValidUtf8(option)) return false;
  if (!option.empty() && option.front() == '/') option.remove_prefix(1);
  size_t equals = option.find('=');
  // The first "=" splits, so a value may itself hold "="; an "=" at position 0, which "/=IT" also
  // reaches once "/" is gone, means there is no key.
  if (equals == std::string_view::npos || equals == 0) return false;
  const OptionEntry* entry = FindOption(UpperAscii(Trim(option.substr(0, equals))));
  if (entry == nullptr) return false;
  // Handlers write into a copy, so a refused value leaves `settings` as it was; the layout mark is
  // set only once the value has been taken.
  ConverterSettings changed = settings;
  if (!entry->apply(std::string(Trim(option.substr(equals + 1))), changed)) return false;
  if (entry->layout) changed.layout_option_given = true;
  settings = std::move(changed);
  return true;
}

}  // namespace converter
