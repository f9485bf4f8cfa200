/*
 * Decides from a type, item and value whether a client setting is accepted and how it goes to the
 * engine. The language and the engine switch get their own kinds, and every other accepted item
 * becomes an annotation text built from its code and value. kCodes and kHighest are both indexed
 * by item number.
 */
#include "speech/languages/item_setting.h"

#include <cstdio>

#include "engines/engine_interface.h"

namespace vox {
namespace {

constexpr const char* kCodes[ENGINE_ITEM_COUNT] = {
    "ts", "ty", nullptr, "da", nullptr, "vg", "vh", "vb", "vf", "vr", "vy", "vs", "vv", "pp"};

// Highest accepted value of each item that travels as an annotation; -1 for
// "any value of 0 or more".
constexpr int32_t kHighest[ENGINE_ITEM_COUNT] = {3, 1, 0, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, 1};

// Environment items are 0 to 4 plus ENGINE_ITEM_PP; voice items run from ENGINE_ITEM_VG to
// ENGINE_ITEM_VV.
bool IsEnvironmentItem(int item) { return (item >= 0 && item <= 4) || item == ENGINE_ITEM_PP; }
bool IsVoiceItem(int item) { return item >= ENGINE_ITEM_VG && item <= ENGINE_ITEM_VV; }

}  // namespace

const char* ItemCode(int item) {
  return item >= 0 && item < ENGINE_ITEM_COUNT ? kCodes[item] : nullptr;
}

bool IsReadableItem(int type, int item) {
  if (type == 0) return IsEnvironmentItem(item);
  if (type == 1) return IsVoiceItem(item);
  return false;
}

ItemSetting ClassifySetting(int type, int item, int32_t value) {
  // A negative value is refused for every item before any range check.
  if (!IsReadableItem(type, item) || value < 0) return RefusedSetting{};
  if (item == ENGINE_ITEM_LANGUAGE) return LanguageSetting{static_cast<uint32_t>(value)};
  if (item == ENGINE_ITEM_SWITCH) {
    // The switch takes only 0 or 1.
    if (value > 1) return RefusedSetting{};
    return EngineSwitchSetting{value};
  }
  // Example: item 0 with value 4 is above its highest of 3 and refused, while voice item 11 has -1
  // and takes 250 as "`vs250".
  if (kHighest[item] >= 0 && value > kHighest[item]) return RefusedSetting{};
  return AnnotationSetting{ItemAnnotation(item, static_cast<uint32_t>(value))};
}

std::string ItemAnnotation(int item, uint32_t value) {
  char text[32];
  // An item without a code gives only the backquote and the number; 32 bytes hold any code plus a
  // full 32-bit value.
  std::snprintf(text, sizeof text, "`%s%u", ItemCode(item) ? ItemCode(item) : "", value);
  return text;
}

}  // namespace vox
