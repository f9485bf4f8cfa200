// Handing the instance's parameters and active voice to the synthesizer just
// before text or an index goes over: only what changed since the last time,
// or everything after a stop or a reset asked for it (resendAll).
#pragma once

#include "speech/instance/instance.h"

namespace vox {

// Sends `params` and `voice` (snapshots or the instance's own values):
// the sample rate first (the output is set up again; a refusal is recorded
// but not fatal), then parameters 2, 3, 11, 7, 9 and 10 as environment items
// 0, 3, 13, 4, 2 and 1, then voice parameters 0..7 as items 5..12. The sent
// mirrors take each parameter that went over, and each voice value even
// when it was refused. Answers 0, or the first failing synthesizer result
// (recorded), after which nothing more is sent. resendAll clears on success.
int SendParameters(VoxInstance& instance, const ParamValues& params, const VoiceRecord& voice);

// The same with the instance's current parameters and active voice.
int SendParameters(VoxInstance& instance);

}  // namespace vox
