/*
 * Keeps the fourteen item values, the output rate and the phoneme switch, and applies annotations
 * to them. Apply tries the rate and phoneme codes first, then a preset voice, then the per-item
 * table. Every item write goes through Set, which clamps the value into the item's range and
 * returns the (item, value) pair for the caller to report. A new object starts with preset voice 1
 * and with da, ty and pp set to 1.
 */
#include "engines/common/voice_settings.h"

#include <algorithm>
#include <string_view>

namespace engines {
namespace {

struct ItemCode {
  std::string_view code;
  int item;
  int32_t max;
};

// Maps each per-item code to its item number and to the highest value it accepts; the lowest is
// always 0.
constexpr ItemCode kItemCodes[] = {
    {"ts", ENGINE_ITEM_TS, 3},    {"ty", ENGINE_ITEM_TY, 1},    {"da", ENGINE_ITEM_DA, 1},
    {"pp", ENGINE_ITEM_PP, 1},    {"vg", ENGINE_ITEM_VG, 1},    {"vh", ENGINE_ITEM_VH, 100},
    {"vb", ENGINE_ITEM_VB, 100},  {"vf", ENGINE_ITEM_VF, 100},  {"vr", ENGINE_ITEM_VR, 100},
    {"vy", ENGINE_ITEM_VY, 100},  {"vs", ENGINE_ITEM_VS, 250},  {"vv", ENGINE_ITEM_VV, 100},
};

// An item that is neither the switch nor in the table gets a maximum of 0, so Set forces it to 0.
int32_t MaxOf(int item) {
  if (item == ENGINE_ITEM_SWITCH) return 1;
  for (const ItemCode& c : kItemCodes)
    if (c.item == item) return c.max;
  return 0;
}

}  // namespace

const std::array<VoiceValues, 8>& PresetVoices() {
  //                                  vg  vh  vb  vf  vr  vy  vs  vv
  static const std::array<VoiceValues, 8> presets = {{
      {0, 50, 50, 50, 0, 50, 50, 50},   // Adult Male 1
      {1, 50, 65, 55, 0, 50, 50, 50},   // Adult Female 1
      {1, 5, 95, 70, 0, 60, 55, 50},    // Child 1
      {0, 65, 30, 40, 10, 50, 45, 50},  // Adult Male 2
      {0, 30, 60, 60, 0, 55, 55, 50},   // Adult Male 3
      {1, 30, 55, 45, 10, 45, 48, 50},  // Adult Female 2
      {1, 90, 50, 35, 30, 40, 38, 45},  // Elderly Female 1
      {0, 90, 25, 30, 30, 40, 36, 45},  // Elderly Male 1
  }};
  return presets;
}

VoiceSettings::VoiceSettings() {
  const VoiceValues& first = PresetVoices()[0];
  // The loop relies on VG..VV being the eight consecutive items 5..12, in the same order as the
  // columns of VoiceValues.
  for (int i = 0; i < 8; ++i) items_[ENGINE_ITEM_VG + i] = first[i];
  items_[ENGINE_ITEM_DA] = items_[ENGINE_ITEM_TY] = items_[ENGINE_ITEM_PP] = 1;
}

ItemReport VoiceSettings::Set(int item, int64_t value) {
  // The value is clamped before narrowing to int32_t: vb 130 becomes 100, and any negative value
  // becomes 0.
  items_[item] = static_cast<int32_t>(std::clamp<int64_t>(value, 0, MaxOf(item)));
  return {item, items_[item]};
}

ItemReport VoiceSettings::SetEngineSwitch(int32_t value) { return Set(ENGINE_ITEM_SWITCH, value); }

bool VoiceSettings::Apply(const Annotation& a, std::vector<ItemReport>& adopted) {
  if (a.code == "esr" || a.code == "espr") {
    if (!a.has_value || a.value < 0 || a.value > 1) return true;  // known, not adopted
    // esr1 selects 11025 and esr0 selects 8000; espr is set only by the value 1.
    if (a.code == "esr") output_rate_ = a.value ? 11025 : 8000;
    else phoneme_output_ = a.value == 1;
    return true;
  }
  if (a.code == "v") {
    // A preset outside 1..8 is still a known code but changes nothing.
    if (!a.has_value || a.value < 1 || a.value > 8) return true;
    const VoiceValues& preset = PresetVoices()[a.value - 1];
    for (int i = 0; i < 8; ++i) adopted.push_back(Set(ENGINE_ITEM_VG + i, preset[i]));
    return true;
  }
  for (const ItemCode& c : kItemCodes) {
    if (c.code != a.code) continue;
    // A missing or negative value is still known but adopts nothing; values above the maximum are
    // clamped by Set.
    if (a.has_value && a.value >= 0) adopted.push_back(Set(c.item, a.value));
    return true;
  }
  return false;
}

}  // namespace engines
