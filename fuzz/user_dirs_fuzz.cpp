// The desktop's user folders file over arbitrary contents: reading never
// fails, an unchanged file is written back byte for byte, a folder set reads
// back as given (or is refused), and no other line changes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/paths.h"
#include "platform/user_dirs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first line is the folder to set, the rest the file.
  const size_t cut = input.find('\n');
  if (cut == std::string_view::npos) return 0;
  const std::string folder(input.substr(0, cut));
  const std::string_view contents = input.substr(cut + 1);

  platform::UserDirs dirs(contents, "/home/ana");
  if (dirs.Bytes() != contents) std::abort();
  const auto before = dirs.Folder("XDG_DOCUMENTS_DIR");
  const auto saved = dirs.Line("XDG_DOWNLOAD_DIR");
  if (!dirs.SetFolder("XDG_DOWNLOAD_DIR", folder)) return 0;

  const platform::UserDirs again(dirs.Bytes(), "/home/ana");
  std::string expected = platform::CollapseSeparators(folder);
  while (expected.size() > 1 && expected.back() == '/') expected.pop_back();
  if (again.Folder("XDG_DOWNLOAD_DIR") != expected) std::abort();
  if (again.Folder("XDG_DOCUMENTS_DIR") != before) std::abort();

  dirs.RestoreLine("XDG_DOWNLOAD_DIR", saved);
  const std::string restored = dirs.Bytes();
  // Only a line end at the very end may have been added.
  if (restored != contents && restored != std::string(contents) + "\n") std::abort();
  return 0;
}
