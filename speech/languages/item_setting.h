// Which engine items a client may read and set, their value ranges, and how a
// new value travels to the engine.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vox {

// Item types: 0 environment items of the language, 1 voice items.
constexpr int kEnvironmentItems = 0;
constexpr int kVoiceItems = 1;

// The item's annotation code ("ts", "vg" ...), or null for the language
// (2) and the engine switch (4), which have none.
const char* ItemCode(int item);

// True when `item` may be read with `type`.
bool IsReadableItem(int type, int item);

// How a value is to be sent.
struct AnnotationSetting {
  std::string text;  // "`ts2"
};
struct LanguageSetting {
  uint32_t id;
};
struct EngineSwitchSetting {
  int32_t value;
};
struct RefusedSetting {};  // item or value out of range

using ItemSetting =
    std::variant<RefusedSetting, AnnotationSetting, LanguageSetting, EngineSwitchSetting>;

ItemSetting ClassifySetting(int type, int item, int32_t value);

// The annotation that sends `value` for an item that has a code: "`%s%u".
std::string ItemAnnotation(int item, uint32_t value);

}  // namespace vox
