/*
 * Keeps the item values, the phoneme-output flag and the language record behind one mutex, each
 * getter returning a copy taken under the lock. OnItemReported is a static function so it can
 * serve as the engine's callback, with the store passed back through its context pointer.
 */
#include "speech/languages/environment_store.h"

namespace vox {

std::optional<int32_t> EnvironmentStore::Item(int item) const {
  // The range check reads only the argument, so it needs no lock.
  if (item < 0 || item >= kItemCount) return std::nullopt;
  std::lock_guard lock(mutex_);
  return items_[item];
}

void EnvironmentStore::SetItem(int item, int32_t value) {
  // Out-of-range item numbers are dropped silently.
  if (item < 0 || item >= kItemCount) return;
  std::lock_guard lock(mutex_);
  items_[item] = value;
}

std::array<int32_t, EnvironmentStore::kItemCount> EnvironmentStore::Items() const {
  std::lock_guard lock(mutex_);
  return items_;
}

bool EnvironmentStore::PhonemeOutput() const {
  std::lock_guard lock(mutex_);
  return phoneme_output_;
}

void EnvironmentStore::SetPhonemeOutput(bool on) {
  std::lock_guard lock(mutex_);
  phoneme_output_ = on;
}

std::optional<LanguageModuleRecord> EnvironmentStore::Language() const {
  std::lock_guard lock(mutex_);
  return language_;
}

void EnvironmentStore::SetLanguage(const LanguageModuleRecord& record) {
  std::lock_guard lock(mutex_);
  language_ = record;
}

void EnvironmentStore::OnItemReported(int item, int32_t value, void* store) {
  // `store` must be the EnvironmentStore given with the callback.
  static_cast<EnvironmentStore*>(store)->SetItem(item, value);
}

}  // namespace vox
