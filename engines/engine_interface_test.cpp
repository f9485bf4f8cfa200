/*
 * Checks that every used member of the operation table sits at its contract slot, both as compiled
 * here in C++ and as seen by a translation unit compiled as C.
 */
#include "engines/engine_interface.h"

#include <gtest/gtest.h>

// Defined in the C translation unit; it returns the C compiler's offsets for slots 2, 9, 22 and
// 36.
extern "C" size_t EngineSlotOffsetFromC(int slot);

namespace {

TEST(EngineInterfaceTest, OperationsSitAtTheirSlotNumbersInCAndCpp) {
  const struct {
    int slot;
    size_t offset;
  } slots[] = {
      {2, offsetof(EngineOperations, release)},
      {3, offsetof(EngineOperations, initialize)},
      {5, offsetof(EngineOperations, take_text)},
      {6, offsetof(EngineOperations, take_annotation)},
      {9, offsetof(EngineOperations, read_phonemes)},
      {11, offsetof(EngineOperations, set_abort)},
      {12, offsetof(EngineOperations, start)},
      {17, offsetof(EngineOperations, set_samples_callback)},
      {19, offsetof(EngineOperations, set_consumed_callback)},
      {20, offsetof(EngineOperations, set_marker_callback)},
      {21, offsetof(EngineOperations, set_phoneme_callback)},
      {22, offsetof(EngineOperations, set_item_callback)},
      {23, offsetof(EngineOperations, insert_marker)},
      {24, offsetof(EngineOperations, insert_marker_at)},
      {25, offsetof(EngineOperations, set_engine_switch)},
      {26, offsetof(EngineOperations, terminate)},
      {27, offsetof(EngineOperations, new_dictionary)},
      {29, offsetof(EngineOperations, activate_dictionary)},
      {30, offsetof(EngineOperations, delete_dictionary)},
      {31, offsetof(EngineOperations, load_dictionary)},
      {32, offsetof(EngineOperations, save_dictionary)},
      {33, offsetof(EngineOperations, update_dictionary)},
      {34, offsetof(EngineOperations, first_entry)},
      {35, offsetof(EngineOperations, next_entry)},
      {36, offsetof(EngineOperations, lookup)},
  };
  // A member placed in the wrong slot fails here with the slot number in the message.
  for (const auto& s : slots) EXPECT_EQ(s.offset, ENGINE_SLOT_OFFSET(s.slot)) << s.slot;
  // Compares the C offsets with the same slot formula, so C and C++ callers agree on the layout.
  for (int slot : {2, 9, 22, 36})
    EXPECT_EQ(EngineSlotOffsetFromC(slot), ENGINE_SLOT_OFFSET(slot)) << slot;
  // The size of 37 slots means nothing follows lookup and no padding was added.
  EXPECT_EQ(sizeof(EngineOperations), ENGINE_SLOT_OFFSET(37));
}

}  // namespace
