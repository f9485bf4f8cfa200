/*
 * Packs one phoneme table entry into the 17-byte index record, placing each field at a fixed
 * offset.
 */
#include "speech/synth/phoneme_record.h"

namespace vox {

PhonemeIndexRecord MakePhonemeIndexRecord(const PhonemeEntry& entry) {
  PhonemeIndexRecord record{};
  for (int i = 0; i < 4; ++i) record[i] = entry.symbol[i];
  record[4] = 0;
  for (int i = 0; i < 4; ++i) {
    // A language id of 0x00020001 gives bytes 5 to 8 as 01 00 02 00.
    record[5 + i] = static_cast<unsigned char>(entry.language_id >> (8 * i));
  }
  for (int i = 0; i < 8; ++i) {
    record[9 + i] = static_cast<unsigned char>(entry.attributes[i] & 0xFF);
  }
  return record;
}

}  // namespace vox
