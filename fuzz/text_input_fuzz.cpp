// A client's text on its way to the engine: annotation tracking keeps every
// tracked value within its range whatever the text says, and the splitter
// hands over only non-empty segments without line breaks.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "speech/instance/annotation_tracking.h"
#include "speech/languages/text_splitter.h"
#include "speech/params/instance_params.h"
#include "speech/params/voice_units.h"

namespace {

class CheckingSink : public vox::SegmentSink {
 public:
  int Segment(std::string segment) override {
    if (segment.empty() || segment.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  int Language(vox::LanguageId id) override { return id == 0 ? -14 : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vox::PresetTable presets;
  std::string text(reinterpret_cast<const char*>(data), size);
  vox::ParamValues params{};
  vox::VoiceRecord voice{};
  vox::TrackAnnotations(text, size % 2 == 1, presets, {{&params, &voice}});
  for (int p = 0; p < vox::kVoiceParamCount; ++p) {
    if (!vox::VoiceRawRange(p).Contains(voice.params[p])) std::abort();
  }
  if (params[vox::ParamTs] < 0 || params[vox::ParamTs] > 3) std::abort();
  for (int p : {vox::ParamDa, vox::ParamTy, vox::ParamPp}) {
    if (params[p] < 0 || params[p] > 1) std::abort();
  }
  CheckingSink sink;
  vox::SplitText(text, true, sink);
  vox::SplitText(text, false, sink);
  return 0;
}
