// The restore-file reader on arbitrary bytes: nothing may crash, only the
// reader's own error is thrown, and whatever it accepts is written back and
// read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "converter/error.h"
#include "converter/restore_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  converter::JobList job;
  try {
    job = converter::ParseRestoreFile(text, 16384);
  } catch (const converter::ConverterError&) {
    return 0;
  }
  converter::JobList again = converter::ParseRestoreFile(converter::FormatRestoreFile(job), 1);
  if (!(again == job)) std::abort();
  return 0;
}
