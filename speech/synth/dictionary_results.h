// The texts dictionary operations hand back: the last lookup's translation,
// and the key and translation of the last entry found. Filling one frees
// what it held, so a returned text stays valid until the next call of the
// same kind.
#pragma once

#include <memory>
#include <string_view>

namespace vox {

class ResultText {
 public:
  void Clear();
  // A zero-terminated copy of `text`; throws std::bad_alloc.
  const char* Set(std::string_view text);
  const char* Data() const { return data_.get(); }
  // Bytes with the terminating zero; 0 when empty.
  int Size() const { return size_; }

 private:
  std::unique_ptr<char[]> data_;
  int size_ = 0;
};

struct DictionaryResults {
  ResultText lookupTranslation;
  ResultText foundKey;
  ResultText foundTranslation;
};

}  // namespace vox
