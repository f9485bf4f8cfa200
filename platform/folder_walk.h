// Walking a folder tree as the file searches of this system see it: every
// entry of a folder in name order, then its subfolders one after another.
// A folder is never entered twice (a link back to a parent ends there) and a
// folder that cannot be read is passed over. Links are followed; what an
// entry is (file or folder, hidden) comes from the folder listing, so a plain
// file costs no extra system call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct FolderEntry {
  const std::string& folder;  // the folder holding the entry, as walked
  std::string_view name;
  // kAttrDirectory or kAttrArchive, plus kAttrHidden (platform/attributes.h);
  // read-only is not looked at.
  uint32_t attributes;

  std::string Path() const;
};

// Calls `visit` for every entry of `root` and of the folders below it;
// `enter` is asked, for each folder entry, whether to walk into it.
void WalkFolderTree(const std::string& root, const std::function<void(const FolderEntry&)>& visit,
                    const std::function<bool(const FolderEntry&)>& enter);

}  // namespace platform
