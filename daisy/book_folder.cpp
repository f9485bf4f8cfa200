#include "daisy/book_folder.h"

#include <vector>

#include "daisy/lines.h"
#include "platform/attributes.h"
#include "platform/file_probe.h"
#include "platform/folder_walk.h"

namespace daisy {
namespace {

// The parts of a reference, or nothing when it may not name a book file.
bool SplitReference(std::string_view reference, std::vector<std::string>& parts) {
  std::string part;
  auto flush = [&]() {
    if (part == "..") return false;
    if (!part.empty() && part != ".") parts.push_back(part);
    part.clear();
    return true;
  };
  if (reference.empty() || reference.front() == '/' || reference.front() == '\\') return false;
  for (char c : reference) {
    if (c == '\0') return false;
    if (c == ':' && parts.empty()) return false;  // a drive or a URL scheme
    if (c == '/' || c == '\\') {
      if (!flush()) return false;
    } else {
      part += c;
    }
  }
  return flush() && !parts.empty();
}

}  // namespace

BookFolder::BookFolder(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty() || folder_.back() != '/') folder_ += '/';
}

const BookFolder::Listing& BookFolder::Entries(const std::string& folder) {
  auto [it, inserted] = folders_.try_emplace(folder);
  if (!inserted) return it->second;
  Listing& listing = it->second;
  platform::WalkFolderTree(
      folder,
      [&](const platform::FolderEntry& entry) {
        std::string name(entry.name);
        if (entry.attributes & platform::kAttrDirectory) name += '/';
        listing.folded.try_emplace(AsciiLower(name), name);
        listing.exact.insert(std::move(name));
      },
      [](const platform::FolderEntry&) { return false; });
  return listing;
}

std::string BookFolder::Resolve(std::string_view reference) {
  // A book names each sound file over and over: one look-up each.
  auto [it, inserted] = resolved_.try_emplace(std::string(reference));
  if (inserted) it->second = Look(reference);
  return it->second;
}

std::string BookFolder::Look(std::string_view reference) {
  std::vector<std::string> parts;
  if (!SplitReference(reference, parts)) return "";
  std::string path = folder_;
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    const Listing& entries = Entries(path);
    const std::string key = last ? parts[i] : parts[i] + '/';
    if (entries.exact.contains(key)) {
      path += key;  // the exact spelling wins over others that fold alike
      continue;
    }
    auto it = entries.folded.find(AsciiLower(key));
    if (it == entries.folded.end()) return "";
    path += it->second;
  }
  // Folder entries carry a "/" and never match a last part; anything but a
  // regular file (a FIFO would block a reader) names no book file.
  return platform::ProbeRegularFile(path) == 0 ? path : "";
}

}  // namespace daisy
