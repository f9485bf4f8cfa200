// The phoneme index record a client receives for a phoneme the engine has
// reached: symbol (four bytes and a zero), the language identifier of the
// table entry (little-endian) and the low byte of each of its eight
// attributes.
#pragma once

#include "speech/config/phoneme_table.h"
#include "speech/synth/notification.h"

namespace vox {

PhonemeIndexRecord MakePhonemeIndexRecord(const PhonemeEntry& entry);

}  // namespace vox
