// The heading test over arbitrary lines; blanks and punctuation around a line
// never change the answer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/titular.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const bool heading = text::EsTitular(line);
  if (text::EsTitular("  " + line + ". ") != heading) std::abort();
  return 0;
}
