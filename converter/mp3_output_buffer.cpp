#include "converter/mp3_output_buffer.h"

#include <cstdlib>

namespace converter {

Mp3OutputBuffer::~Mp3OutputBuffer() { std::free(data_); }

bool Mp3OutputBuffer::Allocate(size_t capacity, size_t max_chunk_bytes) {
  std::free(data_);
  total_ = 0;
  max_chunk_bytes_ = max_chunk_bytes;
  capacity_ = capacity;
  data_ = static_cast<uint8_t*>(std::malloc(capacity));
  return data_ != nullptr;
}

bool Mp3OutputBuffer::Add(size_t produced) {
  total_ += produced;
  // Growth threshold: capacity minus one chunk's largest output.
  if (total_ + max_chunk_bytes_ <= capacity_) return true;
  const size_t grown = capacity_ + 4 * max_chunk_bytes_;
  // realloc keeps the old block (and its contents) when it fails.
  auto* moved = static_cast<uint8_t*>(std::realloc(data_, grown));
  if (!moved) {
    failed_capacity_ = grown;
    return false;
  }
  data_ = moved;
  capacity_ = grown;
  return true;
}

}  // namespace converter
