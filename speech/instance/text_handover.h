// Handing a client's text to the synthesizer: the annotations it carries are
// tracked into the instance's mirrors first (and its pitch, speed and volume
// numbers rewritten as raw values), then the text goes over as code set 0,
// synthesis mode 0.
#pragma once

#include <initializer_list>
#include <string>

#include "speech/instance/annotation_tracking.h"
#include "speech/instance/instance.h"

namespace vox {

// Answers the synthesizer's result, recorded in the instance. Without
// `annotations` the text goes over as it is and `mirrors` are left alone.
int HandOverText(VoxInstance& instance, std::string text, bool annotations, bool physicalUnits,
                 std::initializer_list<TrackedMirror> mirrors);

// Text in a language without an engine module is accepted, not spoken.
inline bool TextAccepted(int result) { return result == 0 || result == -14; }

}  // namespace vox
