// Keeps an instance's parameter and voice mirrors in line with the backquote
// annotations of a text, which the engine applies by itself: "`ts2",
// "`l2.0", "`vs180", "`v3" ... Numbers are read as C's "%i" reads them
// (leading blanks, a sign, 0x hexadecimal, 0 octal).
//
// Pitch, speed and volume numbers ("`vb", "`vs", "`vv") are rewritten in the
// text as the raw value the engine takes: with physical units they are
// converted, and every such number is capped at its raw maximum.
#pragma once

#include <initializer_list>
#include <string>

#include "speech/params/param_mirror.h"
#include "speech/params/preset_table.h"
#include "speech/params/voice_record.h"

namespace vox {

// A pair of mirrors an annotation is applied to: an instance's current
// values, its sent values, or a manual-queue element's snapshots.
struct TrackedMirror {
  ParamValues* params;
  VoiceRecord* voice;
};

// Applies every annotation of `text` to each mirror in turn and rewrites the
// pitch, speed and volume numbers. Escaped backquotes ("\`") are text, as the
// splitter treats them. Languages must be available in `presets`; a standard
// voice annotation copies the preset of the language the mirror has reached.
void TrackAnnotations(std::string& text, bool physicalUnits, const PresetTable& presets,
                      std::initializer_list<TrackedMirror> mirrors);

}  // namespace vox
