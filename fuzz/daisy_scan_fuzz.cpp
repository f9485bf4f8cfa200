// The DAISY readers over arbitrary bytes: the title, the SMIL and audio
// references, the clock values, the index loader and a whole index build of
// an NCC and one SMIL file. Checks what must hold for any input: titles are
// valid UTF-8 on one line, names are lower case, a loaded or built index
// has clip lists that agree, and a clock value round-trips through its
// millisecond count. The NCC merger joins the pieces as parts and always
// ends with the closing body and html tags.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "daisy/book_folder.h"
#include "daisy/clock.h"
#include "daisy/index_build.h"
#include "daisy/index_files.h"
#include "daisy/lines.h"
#include "daisy/ncc_merge.h"
#include "daisy/references.h"
#include "daisy/title.h"
#include "platform/codepage.h"

namespace {

// A book folder of this run's own, removed when the run ends (the name is
// never destroyed, so the handler at exit can still read it).
const std::string& BookFolderPath() {
  static const std::string& folder = *[] {
    auto* path = new std::string("/tmp/daisy_scan_fuzz_" + std::to_string(getpid()) + "/");
    ::mkdir(path->c_str(), 0700);
    std::ofstream(*path + "a.mp3");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(BookFolderPath(), ignored);
    });
    return path;
  }();
  return folder;
}

void CheckNames(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    for (char c : name)
      if (c >= 'A' && c <= 'Z') std::abort();
}

// Splits at the first "|||" (the rest empty when there is none).
std::pair<std::string_view, std::string_view> Halves(std::string_view bytes) {
  const size_t cut = bytes.find("|||");
  if (cut == std::string_view::npos) return {bytes, {}};
  return {bytes.substr(0, cut), bytes.substr(cut + 3)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (auto title = daisy::TitleFromNcc(bytes)) {
    if (title->empty() || !platform::IsValidUtf8(*title) || title->find_first_of("\r\n\t") != std::string::npos)
      std::abort();
  }
  CheckNames(daisy::SmilReferences(bytes));
  CheckNames(daisy::AudioReferences(bytes));

  if (auto ms = daisy::ParseClockValue(bytes.substr(0, 64))) {
    if (*ms < 0 || daisy::ParseClockValue(std::to_string(*ms) + "ms") != *ms) std::abort();
  }

  auto [first, rest] = Halves(bytes);
  auto [second, third] = Halves(rest);
  if (auto lists = daisy::ParseIndex({first, second, third, rest, first, second})) {
    if (!lists->Consistent()) std::abort();
  }

  const std::string merged = daisy::MergeNccParts({first, second, third}, {3, 5000});
  const std::string closing = "</body>\r\n</html>\r\n";
  if (merged.size() < closing.size() || daisy::AsciiLower(merged.substr(merged.size() - closing.size())) != closing)
    std::abort();

  // NCC before "|||", the SMIL file "a.smil" after it; "a.mp3" exists.
  const std::string& folder = BookFolderPath();
  std::ofstream(folder + "a.smil", std::ios::binary | std::ios::trunc) << rest;
  daisy::BookFolder book(folder);
  const daisy::BuiltIndex built = daisy::BuildIndex(first, book, nullptr);
  const daisy::IndexLists& l = built.lists;
  if (!(l.empty() ? l.pfd.empty() && l.end.empty() && l.pad.empty() : l.Consistent())) std::abort();
  for (int level : l.end)
    if (level < 0 || level > 6) std::abort();
  CheckNames(l.sod);
  return 0;
}
