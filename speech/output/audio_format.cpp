/*
 * Fills in the sample-format defaults and checks them against what the client buffer takes, and
 * maps a rate to its engine annotation.
 */
#include "speech/output/audio_format.h"

namespace vox {

bool AcceptSampleFormat(SampleFormat& format) {
  if (format.encoding == 0) format.encoding = kEncodingLinear;
  if (format.rate == 0) format.rate = 11025;
  if (format.bits == 0) format.bits = 16;
  // An empty format becomes linear, 11025 Hz and 16 bits, which is accepted.
  return format.encoding == kEncodingLinear && format.bits == 16 &&
         (format.rate == 8000 || format.rate == 11025);
}

// Any rate other than 8000 selects "`esr1".
const char* RateAnnotation(int rate) { return rate == 8000 ? "`esr0" : "`esr1"; }

}  // namespace vox
