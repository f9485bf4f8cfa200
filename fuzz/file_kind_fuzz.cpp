// Content sniffing over arbitrary bytes: it must answer one of the known
// kinds, and bytes past the read limit must never change the answer (the
// file version reads no further than that).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/file_kind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const std::string kind = text::KindOfContent(content);
  static const std::string_view kKinds[] = {"", "smi", "htm", "rtf", "pdf", "doc", "bin", "bra", "asc"};
  bool known = false;
  for (std::string_view k : kKinds) known = known || k == kind;
  if (!known) std::abort();
  if (size > text::kKindSniffBytes &&
      text::KindOfContent(content.substr(0, text::kKindSniffBytes)) != kind)
    std::abort();
  return 0;
}
