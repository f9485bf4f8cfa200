/*
 * Finds a book's title: TitleFromNcc scans NCC bytes for the first meta named dc:title with a
 * nonblank content, and TituloDeObra reads the folder's first NCC or, only when there is none, the
 * DAISY 3 package.
 */
#include "daisy/title.h"

#include "daisy/daisy_error.h"
#include "daisy/lines.h"
#include "daisy/package.h"
#include "daisy/tags.h"
#include "daisy/xml_text.h"
#include "platform/atomic_file.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace daisy {

std::optional<std::string> TitleFromNcc(std::string_view ncc_bytes) {
  std::optional<std::string> title;
  ForEachTag(ncc_bytes, [&](const Tag& tag) {
    // Once a title is found every later tag is ignored; a blank content leaves title empty, so the
    // scan goes on.
    if (title || tag.closing || !IsTag(tag, "meta")) return;
    const auto name = Attribute(tag.attributes, "name");
    if (!name || !EqualsIgnoringCase(*name, "dc:title")) return;
    const auto content = Attribute(tag.attributes, "content");
    if (!content) return;
    std::string text = DisplayValue(*content);
    if (!text.empty()) title = std::move(text);
  });
  return title;
}

std::string TituloDeObra(const std::string& folder) {
  // A path to a file is taken as its folder.
  const std::string where = platform::IsFile(folder) ? platform::DirectoryOf(folder) : folder;
  const std::vector<std::string> nccs = platform::ListMatching(where, "ncc*.html");
  if (!nccs.empty()) {
    std::string bytes;
    if (platform::ReadWholeFile(platform::JoinPath(where, nccs.front()), bytes) == 0) {
      if (auto title = TitleFromNcc(bytes)) return *title;
    }
  } else if (const std::string package = PaqueteDaisy3(where); !package.empty()) {
    std::string bytes;
    if (platform::ReadWholeFile(package, bytes) == 0) {
      if (std::string title = ReadPackage(bytes).title; !title.empty()) return title;
    }
  }
  // Also reached when the NCC exists but cannot be read or has no title: the package is then not
  // tried.
  throw DaisyError(kErrorTitulo);
}

}  // namespace daisy
