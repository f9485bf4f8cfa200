// The cue log: when ORBALINE_CUE_LOG names a file, every cue played is
// appended to it as one line, written and closed at once, so a test (or a
// curious user) can follow the cues of a run while it goes on.
#pragma once

#include <string_view>

namespace platform {

// Appends `line` and a line end to the cue log; nothing when the log is not
// set or cannot be written (a cue never fails because of its log).
void AppendCueLog(std::string_view line);

}  // namespace platform
