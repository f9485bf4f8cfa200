// The environment of the current language: the fourteen engine items, the
// phoneme-output flag and the record of the current language module. The
// engine reports items from the worker thread while the client reads them from
// its own, so every access goes through the store's lock.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

#include "engines/engine_interface.h"
#include "speech/languages/language_record.h"

namespace vox {

class EnvironmentStore {
 public:
  static constexpr int kItemCount = ENGINE_ITEM_COUNT;

  // Null when the item number is outside 0..13.
  std::optional<int32_t> Item(int item) const;
  void SetItem(int item, int32_t value);
  // Every item, read under one lock (for resending after a language switch).
  std::array<int32_t, kItemCount> Items() const;

  bool PhonemeOutput() const;
  void SetPhonemeOutput(bool on);

  // The language attached last (or chosen as default); empty before any.
  std::optional<LanguageModuleRecord> Language() const;
  void SetLanguage(const LanguageModuleRecord& record);

  // The engine's item callback: records what the engine adopted.
  static void OnItemReported(int item, int32_t value, void* store);

 private:
  mutable std::mutex mutex_;
  std::array<int32_t, kItemCount> items_{};
  bool phoneme_output_ = false;
  std::optional<LanguageModuleRecord> language_;
};

}  // namespace vox
