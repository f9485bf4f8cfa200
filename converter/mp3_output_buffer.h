// The MP3 bytes of one speech buffer, collected from the buffer's start.
// It grows by four chunks' worth whenever less than one chunk's worth of
// room is left, so every encoder call has room for its largest output.
#pragma once

#include <cstddef>
#include <cstdint>

namespace converter {

class Mp3OutputBuffer {
 public:
  Mp3OutputBuffer() = default;
  ~Mp3OutputBuffer();
  Mp3OutputBuffer(const Mp3OutputBuffer&) = delete;
  Mp3OutputBuffer& operator=(const Mp3OutputBuffer&) = delete;

  // `capacity` bytes, of which `max_chunk_bytes` must stay free before each
  // encoder call. False when the memory cannot be had.
  bool Allocate(size_t capacity, size_t max_chunk_bytes);

  // Starts a new collection at the buffer's start.
  void Restart() { total_ = 0; }
  // Where the next encoder output goes.
  uint8_t* write_position() { return data_ + total_; }
  uint8_t* data() { return data_; }
  size_t total() const { return total_; }
  size_t capacity() const { return capacity_; }

  // Counts `produced` bytes just written at write_position(), growing the
  // buffer (contents kept) if less than a chunk's room is left. False when
  // growing failed; failed_capacity() is the size that could not be had.
  bool Add(size_t produced);
  size_t failed_capacity() const { return failed_capacity_; }

 private:
  uint8_t* data_ = nullptr;
  size_t capacity_ = 0;
  size_t max_chunk_bytes_ = 0;
  size_t total_ = 0;
  size_t failed_capacity_ = 0;
};

}  // namespace converter
