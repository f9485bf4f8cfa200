// A text file's bytes as the converter reads them, whatever their kind:
// nothing may crash, and every place where a fragment ends maps to a place
// in the text as stored and back to the same place, in order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "converter/fragmenter.h"
#include "converter/text_lines.h"
#include "converter/utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  converter::OffsetMap map;
  const std::string text = converter::PrepareText(bytes, converter::TextKind::kAuto, nullptr, &map);
  const std::vector<std::string_view> lines = converter::SplitLines(text);
  converter::FragmenterOptions options;
  options.fragment_size = 16;
  converter::Fragmenter fragmenter(lines, options);
  converter::Fragment fragment;
  long long last_stored = 0;
  while (fragmenter.Next(fragment)) {
    const long long stored = map.ToStored(fragment.next_offset);
    if (stored < last_stored || map.FromStored(stored) != fragment.next_offset) std::abort();
    // Line breaks count two in the line model, so never more than twice the bytes.
    if (stored > 2 * static_cast<long long>(size) + 2) std::abort();
    last_stored = stored;
  }
  return 0;
}
