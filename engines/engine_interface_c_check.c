/* Compiled as C so that the header stays a C header. */
#include "engines/engine_interface.h"

size_t EngineSlotOffsetFromC(int slot);

size_t EngineSlotOffsetFromC(int slot) {
  switch (slot) {
    case 2: return offsetof(EngineOperations, release);
    case 9: return offsetof(EngineOperations, read_phonemes);
    case 22: return offsetof(EngineOperations, set_item_callback);
    case 36: return offsetof(EngineOperations, lookup);
    default: return 0;
  }
}
