#include "daisy/library.h"

#include "daisy/lines.h"
#include "platform/attributes.h"
#include "platform/folder_walk.h"
#include "platform/paths.h"

namespace daisy {

std::vector<std::string> HacerListaLibrosDaisy(const std::string& library) {
  std::vector<std::string> books;
  if (!platform::IsDirectory(library)) return books;
  platform::WalkFolderTree(
      library,
      [&](const platform::FolderEntry& entry) {
        if (!(entry.attributes & platform::kAttrDirectory) && EqualsIgnoringCase(entry.name, "ncc.html"))
          books.push_back(entry.Path());
      },
      [](const platform::FolderEntry& entry) { return !EqualsIgnoringCase(entry.name, "info_di"); });
  return books;
}

int ClampBook(int ult_lib_daisy, size_t count) {
  return ult_lib_daisy >= 0 && static_cast<size_t>(ult_lib_daisy) < count ? ult_lib_daisy : 0;
}

}  // namespace daisy
