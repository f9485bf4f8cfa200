// Copying, moving and removing whole entries (a file, a link or a folder
// with everything in it), the building blocks of the program's file
// operations. Every call stops at the first failure and says which path it
// was about; nothing here asks questions or shows anything.
//
// Copies write each file new and rename it over its target (file_copy.h);
// links are copied as links, never followed. A move is a rename where the
// volume allows it; across volumes the entry is copied whole first and the
// source removed only once the copy is complete, so a failed move loses
// nothing. A folder copied or moved onto an existing folder is merged into it.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct TreeFailure {
  int error = 0;     // errno; 0 when all went well
  std::string path;  // the entry the failure is about

  explicit operator bool() const { return error != 0; }
};

// Called with each file (or whole entry renamed at once) as it is done.
using TreeProgress = std::function<void(const std::string& path)>;

// The caller makes sure `to` does not lie inside `from` (IsSameOrInside).
TreeFailure CopyTree(const std::string& from, const std::string& to, const TreeProgress& progress);
TreeFailure MoveTree(const std::string& from, const std::string& to, const TreeProgress& progress);
// Removes for good, links removed rather than followed.
TreeFailure RemoveTree(const std::string& path, const TreeProgress& progress);

// Creates `folder` and any missing parents; 0 or errno (ENOTDIR when a file
// stands in the way).
int MakeFolderPath(const std::string& folder);

// Whether `path` is `folder` itself or lies inside it, links resolved (the
// path need not exist yet; its existing part is resolved).
bool IsSameOrInside(const std::string& path, const std::string& folder);

// The same file or folder (device and inode) under two names.
bool IsSameEntry(const std::string& a, const std::string& b);

}  // namespace platform
