// HtmlAAnsi on any bytes; on small pages it must agree with the plain
// step-by-step version.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/ansi/html_a_ansi.h"
#include "text/ansi/literal/html_literal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const std::string text = text::ansi::HtmlAAnsi(page);
  if (size < 4096 && text != text::ansi::literal::HtmlAAnsi(page)) std::abort();
  return 0;
}
