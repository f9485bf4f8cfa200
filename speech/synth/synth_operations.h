// The synthesizer layer's operations, on which the exported vox functions
// are built. Each takes the synthesizer first (voxVersion2 excepted),
// answers 0, a negative result code (synth_result.h) or a positive state,
// answers -3 for a null synthesizer, and writes an entry and a return trace
// line.
#pragma once

#include <cstdint>

#include "speech/output/audio_format.h"
#include "speech/synth/notification.h"
#include "speech/synth/synthesizer.h"

namespace vox {

int voxVersion2(int* major, int* minor, int* majorBuild, int* minorBuild);

// Builds a synthesizer attached to the default language; on failure *out
// stays null and the result is -2 or the attach result.
int voxNew2(Synthesizer** out);
int voxDelete2(Synthesizer* synth);
// Stops, then attaches the default language again.
int voxReset2(Synthesizer* synth);

// type 0: items 0..4 and 13; type 1: items 5..12. Other items: *value -1, -6.
int voxGetParam2(Synthesizer* synth, int type, int item, int32_t* value);
int voxSetParam2(Synthesizer* synth, int type, int item, int32_t value);
int voxSetStandardVoice2(Synthesizer* synth, int voice);

int voxStop2(Synthesizer* synth);
// Only code set 0 and synthesis mode 0 exist. -14: accepted, but (part of)
// the text is in a language without an engine and is not spoken.
int voxAddText2(Synthesizer* synth, const char* text, int size, int codeSet, bool annotations,
                int synthMode);
int voxInsertIndex2(Synthesizer* synth, int32_t index);
int voxSynthesize2(Synthesizer* synth);
// 1 paused, 2 nothing pending, 4 finished, -2 failure.
int voxSynchronize2(Synthesizer* synth);
int voxPause2(Synthesizer* synth, bool paused);
// 1 paused, 2 idle, 3 busy, 4 just finished, -2 failure.
int voxPoll2(Synthesizer* synth);

int voxRegisterSampleBuffer2(Synthesizer* synth, int16_t* buffer, int sizeBytes,
                             const SampleFormat* format);
int voxRegisterPhonemeBuffer2(Synthesizer* synth, char* buffer, int size, int codeSet);
// The window of the notification target has no counterpart here: the
// notifier delivers on the client's thread inside the waiting calls.
int voxRegisterCallback2(Synthesizer* synth, NotificationHandler handler, void* instanceData,
                         int message, void* window);
int voxDeleteAudioFormat2(Synthesizer* synth);
int voxNewAudioFormat2(Synthesizer* synth, const AudioFormat* format);

int voxBlock2(Synthesizer* synth);
int voxUnblock2(Synthesizer* synth);

}  // namespace vox
