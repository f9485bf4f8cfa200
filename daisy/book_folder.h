// The files of one DAISY book, looked up the way the book's author saw them:
// a name read from a book file matches an entry of its folder without regard
// to letter case. Each folder is read once; after that a look-up is a map
// access (folded name -> name on disk).
//
// A reference that is absolute, or that climbs out of the book with a ".."
// part, names no file of the book: nothing outside the book folder is ever
// read through a BookFolder. "/" and "\" both separate folders.
//
// Not thread-safe; one reading uses one BookFolder. Answers are kept: a file
// added or removed after a look-up is not seen by that BookFolder.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace daisy {

class BookFolder {
 public:
  // `folder`: the book's folder, with or without a trailing "/".
  explicit BookFolder(std::string folder);

  // The folder, with a trailing "/".
  const std::string& path() const { return folder_; }

  // The full path of the regular file `reference` names (relative to the
  // book folder, any letter case); "" when there is none or the reference
  // may not name a file of the book.
  std::string Resolve(std::string_view reference);
  bool Exists(std::string_view reference) { return !Resolve(reference).empty(); }

 private:
  // One folder's entries; folder names carry a trailing "/".
  struct Listing {
    std::unordered_set<std::string> exact;
    std::unordered_map<std::string, std::string> folded;  // folded -> first on disk
  };
  const Listing& Entries(const std::string& folder);
  std::string Look(std::string_view reference);

  std::string folder_;
  std::unordered_map<std::string, Listing> folders_;  // full folder path -> its entries
  std::unordered_map<std::string, std::string> resolved_;  // reference -> Resolve's answer
};

}  // namespace daisy
