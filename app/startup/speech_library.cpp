/*
 * Picks the speech library from a remembered path, the stored setting, an installed copy or the
 * shipped copy, and lists the language codes of the engine modules beside it.
 */
#include "app/startup/speech_library.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/file_tree.h"
#include "platform/library_search.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {
namespace {

bool IsOwnCopy(const std::string& path, const std::string& own_copy) {
  // Matches equal strings, or the same file reached by another path; IsSameEntry is consulted only
  // when the own copy exists.
  return path == own_copy || (platform::IsFile(own_copy) && platform::IsSameEntry(path, own_copy));
}

std::string Lower(std::string text) {
  // The unsigned char parameter keeps std::tolower defined for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string LanguageCode(const std::string& base) {
  static const std::pair<const char*, const char*> codes[] = {
      {"ita", "IT"}, {"eng", "UK"}, {"fra", "FR"}, {"esp", "SP"}, {"ptb", "PB"}, {"enu", "US"}};
  for (const auto& [name, code] : codes) {
    // Unknown module names, such as deu, give "" and are left out of the list.
    if (base == name) return code;
  }
  return "";
}

}  // namespace

std::string LocateSpeechLibrary(const std::string& remembered, const std::string& stored,
                                const std::vector<std::string>& library_folders,
                                const std::string& own_copy) {
  if (!remembered.empty() && platform::IsFile(remembered)) return remembered;
  if (!stored.empty() && platform::IsFile(stored)) return stored;
  for (const std::string& found : platform::FindFilesBelow(library_folders, "libvox.so")) {
    if (!IsOwnCopy(found, own_copy)) return found;
  }
  // The own copy was skipped in the search, so it is reached only when nothing else exists.
  return platform::IsFile(own_copy) ? own_copy : "";
}

std::string LanguageList(const std::string& vox_path) {
  std::string list = " ";
  if (vox_path.empty()) return list;
  std::vector<std::string> bases;
  for (const std::string& name : platform::ListMatching(platform::DirectoryOf(vox_path), "*.syn")) {
    bases.push_back(Lower(platform::StripExtension(name)));
  }
  // Sorted on the lowercased base names, so ENU.syn sorts as enu. For example, deu eng enu esp fra
  // ita ptb gives " UK US SP FR IT PB ".
  std::stable_sort(bases.begin(), bases.end());
  for (const std::string& base : bases) {
    std::string code = LanguageCode(base);
    if (!code.empty()) list += code + " ";
  }
  return list;
}

}  // namespace app
