/*
 * Turns an IndexLists into six line-per-entry text files and reads them back. Saving writes each
 * list with CR LF line ends through a replacing write, marks the file hidden, and removes the file
 * of an empty list. Loading reads every file (a missing one counts as empty text), then parses the
 * texts: a bad number in pfd or end rejects the whole index, while a bad pad line only empties the
 * page list. Marks are saved separately from the clip lists.
 */
#include "daisy/index_files.h"

#include <cerrno>
#include <charconv>

#include "daisy/lines.h"
#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/file_tree.h"
#include "platform/paths.h"

namespace daisy {
namespace {

// The upper bound for any numeric entry; a larger line is rejected like a non-number.
constexpr long long kMaxEntry = 1LL << 50;

// The lines of an index file, blank lines at its end left out.
std::vector<std::string_view> EntryLines(std::string_view text) {
  std::vector<std::string_view> lines = SplitLines(text);
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos) lines.pop_back();
  return lines;
}

// Spaces and tabs are trimmed at both ends, and from_chars must then use every remaining byte.
// "12" passes, "12a" and an empty line fail, and "-5" parses but fails the >= 0 test.
bool ParseNumber(std::string_view line, long long& value) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  const char* end = line.data() + line.size();
  auto [ptr, ec] = std::from_chars(line.data(), end, value);
  return ec == std::errc() && ptr == end && value >= 0 && value <= kMaxEntry;
}

// Any bad line empties `out` and returns false, so a half-read list is never kept. `max` narrows
// the range per list: end uses 6.
template <typename T>
bool ParseNumbers(std::string_view text, std::vector<T>& out, long long max) {
  for (std::string_view line : EntryLines(text)) {
    long long value;
    if (!ParseNumber(line, value) || value > max) {
      out.clear();
      return false;
    }
    // The value is at most `max`, so with the limits used here it fits T.
    out.push_back(static_cast<T>(value));
  }
  return true;
}

// Lines are kept exactly as written; spaces inside them are not trimmed.
std::vector<std::string> Strings(std::string_view text) {
  std::vector<std::string> out;
  for (std::string_view line : EntryLines(text)) out.emplace_back(line);
  return out;
}

template <typename T>
std::string Text(const std::vector<T>& entries) {
  std::string text;
  for (const T& entry : entries) {
    if constexpr (std::is_same_v<T, std::string>) text += entry;
    else text += std::to_string(entry);
    // Every entry, the last one included, ends with CR LF. An empty list gives empty text, and
    // SaveIndex then removes the file.
    text += "\r\n";
  }
  return text;
}

// The new file is renamed over the old one, so an old read-only or hidden
// file needs no clearing first (and stays listed hidden: no extra rewrite).
int WriteHidden(const std::string& path, const std::string& content) {
  if (int error = platform::ReplaceFile(path, content)) return error;
  // A failure to set the hidden attribute is reported as EIO.
  return platform::SetAttributes(path, platform::kAttrHidden) ? 0 : EIO;
}

// A missing file counts as removed (0). The attributes are reset to 0 before the file is deleted.
int Remove(const std::string& path) {
  if (!platform::IsFile(path)) return 0;
  platform::SetAttributes(path, 0);
  return platform::RemoveTree(path, [](const std::string&) {}).error;
}

std::string Read(const std::string& path) {
  std::string content;
  // A missing or unreadable file yields empty text, which parses as an empty list.
  if (platform::IsFile(path) && platform::ReadWholeFile(path, content) != 0) content.clear();
  return content;
}

}  // namespace

// For example, "libro/ncc.html" gives the directory part followed by "info_di/ncc".
std::string InfoBasePath(const std::string& ncc_path) {
  const std::string name = platform::StripExtension(platform::FileNameOf(ncc_path));
  return platform::DirectoryOf(ncc_path) + "info_di/" + name;
}

std::optional<IndexLists> ParseIndex(const IndexTexts& texts) {
  IndexLists lists;
  lists.cad = Strings(texts.cad);
  lists.sod = Strings(texts.sod);
  lists.md = Strings(texts.md);
  if (!ParseNumbers(texts.pfd, lists.pfd, kMaxEntry) || !ParseNumbers(texts.end, lists.end, 6))
    return std::nullopt;
  // The result is ignored on purpose: on failure ParseNumbers has already emptied pad, and the
  // book keeps its clips without pages.
  ParseNumbers(texts.pad, lists.pad, 1 << 30);  // a bad page list only loses the pages
  if (!lists.Consistent()) return std::nullopt;
  return lists;
}

std::optional<IndexLists> LoadIndex(const std::string& base) {
  const std::string cad = Read(base + ".cad"), sod = Read(base + ".sod"), pfd = Read(base + ".pfd"),
                    pad = Read(base + ".pad"), end = Read(base + ".end"), md = Read(base + ".md");
  return ParseIndex({cad, sod, pfd, pad, end, md});
}

std::vector<std::string> LoadMarks(const std::string& base) { return Strings(Read(base + ".md")); }

int SaveIndex(const std::string& base, const IndexLists& lists) {
  // Files are written in this order; the first failure stops the rest and is returned.
  const std::pair<const char*, std::string> files[] = {
      {".pad", Text(lists.pad)}, {".cad", Text(lists.cad)}, {".pfd", Text(lists.pfd)},
      {".sod", Text(lists.sod)}, {".end", Text(lists.end)}};
  for (const auto& [ext, content] : files) {
    const int error = content.empty() ? Remove(base + ext) : WriteHidden(base + ext, content);
    if (error) return error;
  }
  return 0;
}

int SaveMarks(const std::string& base, const IndexLists& lists) {
  const std::string path = base + ".md";
  return lists.md.empty() ? Remove(path) : WriteHidden(path, Text(lists.md));
}

}  // namespace daisy
