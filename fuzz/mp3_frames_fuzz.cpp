// MP3 frame walking over arbitrary bytes: it must end, never read outside
// the bytes, and agree with itself: without a stated count both walks find
// the same frames, and a stream called complete has sound frames.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "audio/mp3_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const audio::Mp3Scan all = audio::ScanMp3(audio::Mp3BytesOf(bytes), audio::Mp3Walk::kAllFrames);
  const audio::Mp3Scan quick = audio::ScanMp3(audio::Mp3BytesOf(bytes), audio::Mp3Walk::kTrustTag);
  if (!quick.from_tag && quick.frames != all.frames) std::abort();
  if (all.Complete() && all.frames == 0) std::abort();
  if (all.Seconds() < 0 || quick.Seconds() < 0) std::abort();
  return 0;
}
