/*
 * Builds the list of books under a library folder by walking its folder tree, and keeps one file
 * per folder. A folder's NCC is taken over its DAISY 3 package, even when the package was seen
 * first. The position of each folder's book is kept in a map so a later NCC can replace the
 * package in place. info_di folders are not entered.
 */
#include "daisy/library.h"

#include <unordered_map>

#include "daisy/lines.h"
#include "daisy/package.h"
#include "platform/attributes.h"
#include "platform/folder_walk.h"
#include "platform/paths.h"

namespace daisy {

std::vector<std::string> HacerListaLibrosDaisy(const std::string& library) {
  std::vector<std::string> books;
  if (!platform::IsDirectory(library)) return books;
  // Per folder, its book's file: the NCC, else the first DAISY 3 package.
  std::unordered_map<std::string, size_t> book_of_folder;
  platform::WalkFolderTree(
      library,
      [&](const platform::FolderEntry& entry) {
        if (entry.attributes & platform::kAttrDirectory) return;
        const bool ncc = EqualsIgnoringCase(entry.name, "ncc.html");
        if (!ncc && !IsPackageName(entry.name)) return;
        const auto known = book_of_folder.find(entry.folder);
        // A folder that is already listed keeps its entry unless this file is an NCC and the
        // listed file is a package.
        if (known != book_of_folder.end() && (!ncc || !IsPackageName(books[known->second]))) return;
        const std::string path = entry.Path();
        // The full package check runs only after the cheaper name tests have passed.
        if (!ncc && !EsPaqueteDaisy3(path)) return;
        if (known != book_of_folder.end()) {
          books[known->second] = path;  // an NCC beside a package: the book is read as 2.02
        } else {
          book_of_folder.emplace(entry.folder, books.size());
          books.push_back(path);
        }
      },
      [](const platform::FolderEntry& entry) { return !EqualsIgnoringCase(entry.name, "info_di"); });
  return books;
}

int ClampBook(int ult_lib_daisy, size_t count) {
  // For example, 5 with count 3 gives 0, and -1 gives 0.
  return ult_lib_daisy >= 0 && static_cast<size_t>(ult_lib_daisy) < count ? ult_lib_daisy : 0;
}

}  // namespace daisy
