/*
 * Keeps one owned, zero-terminated copy of a result text and frees the previous copy on each Set.
 */
#include "speech/synth/dictionary_results.h"

#include <cstring>

namespace vox {

void ResultText::Clear() {
  data_.reset();
  size_ = 0;
}

const char* ResultText::Set(std::string_view text) {
  Clear();
  data_.reset(new char[text.size() + 1]);
  std::memcpy(data_.get(), text.data(), text.size());
  data_[text.size()] = '\0';
  // For "abc" this is 4.
  size_ = static_cast<int>(text.size() + 1);
  return data_.get();
}

}  // namespace vox
