/*
 * Tells a device target from a file target, fills the format's zero fields with the defaults of
 * its kind, and builds the matching output. DeviceNumberOf decides first: any target it accepts
 * opens a WaveDeviceOutput. Every other target goes to FileOutput::Open with the kind FileKindOf
 * takes from its extension. Both receive the format as asked and the format after WithDefaults.
 */
#include "speech/output/output_kind.h"

#include <cctype>
#include <cstdlib>
#include <new>

#include "speech/common/synth_result.h"
#include "speech/output/file_output.h"
#include "speech/output/wave_device_output.h"

namespace vox {
namespace {

struct KindName {
  const char* extension;
  OutputKind kind;
};

constexpr KindName kFileKinds[] = {{"wav", OutputKind::kWav},
                                   {"au", OutputKind::kAu},
                                   {"snd", OutputKind::kSnd},
                                   {"ral", OutputKind::kRal},
                                   {"rau", OutputKind::kRau}};

// Only `a` is lowered, so each name in kFileKinds must be lowercase; the loop stops at the shorter
// text and the lengths must then match, so "wave" is not "wav".
bool SameWithoutCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

KindDefaults DefaultsOf(OutputKind kind) {
  switch (kind) {
    case OutputKind::kWav:
    case OutputKind::kDevice:
      return {11025, 16};
    case OutputKind::kSnd:
      return {8000, 16};
    case OutputKind::kAu:
    case OutputKind::kRal:
    case OutputKind::kRau:
      return {8000, 8};
  }
  // Reached only for a value outside the listed enumerators.
  return {11025, 16};
}

std::optional<int> DeviceNumberOf(const std::string& target) {
  // strtol reads the leading number and ignores the rest, so "12.wav" is device 12. It gives 0 for
  // text with no number, which the first-character test tells apart from a real 0: "0x.wav" is
  // device 0, while "-0" and "a.wav" are not devices.
  const long number = std::strtol(target.c_str(), nullptr, 10);
  if (number != 0 || (!target.empty() && target[0] == '0')) return static_cast<int>(number);
  return std::nullopt;
}

OutputKind FileKindOf(const std::string& path) {
  const std::size_t point = path.rfind('.');
  if (point == std::string::npos) return OutputKind::kWav;
  const std::string extension = path.substr(point + 1);
  for (const KindName& k : kFileKinds) {
    if (SameWithoutCase(extension, k.extension)) return k.kind;
  }
  return OutputKind::kWav;
}

OutputKind KindOf(const std::string& target) {
  return DeviceNumberOf(target) ? OutputKind::kDevice : FileKindOf(target);
}

AudioFormat WithDefaults(const AudioFormat& format) {
  AudioFormat out = format;
  // An empty target becomes "0", so it names device 0.
  if (out.target.empty()) out.target.push_back('0');
  const KindDefaults defaults = DefaultsOf(KindOf(out.target));
  if (out.encoding == 0) out.encoding = kEncodingLinear;
  if (out.rate == 0) out.rate = defaults.rate;
  if (out.bits == 0) out.bits = defaults.bits;
  return out;
}

int OpenAudioOutput(const AudioFormat& format, std::unique_ptr<AudioOutput>* out) {
  const AudioFormat effective = WithDefaults(format);
  try {
    if (std::optional<int> device = DeviceNumberOf(effective.target)) {
      // A device accepts only 8 or 16 bits.
      if (effective.bits != 8 && effective.bits != 16) return kSynthAudioOpenFailed;
      *out = std::make_unique<WaveDeviceOutput>(format, effective, *device);
      return kSynthOk;
    }
    return FileOutput::Open(format, effective, FileKindOf(effective.target), out);
  } catch (const std::bad_alloc&) {
    return kSynthNoResources;
  }
}

}  // namespace vox
