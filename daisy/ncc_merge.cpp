/*
 * Builds one NCC document out of several NCC files of a book. FundirNcc sorts the paths, reads
 * every file and counts the book's .smil, .mp3 and .mpg files in the first path's folder. It then
 * has MergeNccParts keep the first part's head and body, rewrite its total-time, kilobyte-size and
 * file-count values, and append the body contents of the other parts in order. The result has CRLF
 * line ends and closing body and html tags, and replaces the output file.
 */
#include "daisy/ncc_merge.h"

#include <algorithm>
#include <cstring>

#include "daisy/daisy_error.h"
#include "daisy/lines.h"
#include "daisy/references.h"
#include "platform/atomic_file.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/read_at.h"

namespace daisy {
namespace {

// True for an empty view too, so an empty line counts as blank.
bool Blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The bytes that can follow a tag name, so "<bodyx" is not taken for "<body".
bool NameEnd(char c) { return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the start tag `<name` (followed by its end or attributes) begins in
// the lower-cased `lower`, from `from`; npos when absent.
size_t FindStartTag(const std::string& lower, std::string_view name, size_t from = 0) {
  const std::string open = "<" + std::string(name);
  for (size_t at = lower.find(open, from); at != std::string::npos; at = lower.find(open, at + 1)) {
    const size_t after = at + open.size();
    if (after == lower.size() || NameEnd(lower[after])) return at;
  }
  return std::string::npos;
}

// The closing tag of `name` in the letter case the part's start tag used
// (capitals when the part has none).
std::string ClosingTag(std::string_view bytes, const std::string& lower, std::string_view name) {
  const size_t at = FindStartTag(lower, name);
  if (at == std::string::npos) {
    std::string upper(name);
    // Only right for lower-case ASCII names; the callers pass "body" and "html".
    for (char& c : upper) c = static_cast<char>(c - 32);
    return "</" + upper + ">";
  }
  // Copies the name's bytes from the original text, so a part opened with "<BODY" closes with
  // "</BODY>".
  return "</" + std::string(bytes.substr(at + 1, name.size())) + ">";
}

// The value after `marker` (searched in the lower-cased line, at a column
// past the element's start) replaced by `value`. False when the line does
// not hold the marker there.
bool RewriteValue(std::string& line, std::string_view marker, const std::string& value) {
  const size_t at = AsciiLower(line).find(marker);
  // A column under 5 cannot follow an element's start such as "<meta".
  if (at == std::string::npos || at < 5) return false;
  const size_t start = at + marker.size();
  size_t end = line.find('"', start);
  // With no closing quote, the value runs to the end of the line.
  if (end == std::string::npos) end = line.size();
  line.replace(start, end - start, value);
  return true;
}

void AddLines(std::string_view text, bool drop_first_blank, bool drop_last_blank, std::vector<std::string>& out) {
  std::vector<std::string_view> lines = SplitLines(text);
  // A line end right before the cut leaves no piece: nothing to drop then.
  const bool ends_at_break = !text.empty() && (text.back() == '\n' || text.back() == '\r');
  size_t first = 0, last = lines.size();
  if (drop_first_blank && !lines.empty() && Blank(lines.front())) first = 1;
  // Drops the indentation left before the cut tag; e.g. "...\r\n  " gives a last piece "  ", which
  // is dropped, while "...\r\n" leaves no piece to drop.
  if (drop_last_blank && !ends_at_break && last > first && Blank(lines[last - 1])) --last;
  for (size_t i = first; i < last; ++i) out.emplace_back(lines[i]);
}

}  // namespace

std::string MergeNccParts(const std::vector<std::string_view>& parts, const BookTotals& totals) {
  // No parts give an empty document.
  if (parts.empty()) return {};
  const std::string_view first = parts.front();
  const std::string first_lower = AsciiLower(first);

  // The head and body of the first part, up to its closing body tag.
  size_t cut = first_lower.find("</body");
  if (cut == std::string::npos) cut = first_lower.find("</html");
  std::vector<std::string> lines;
  // With no closing tag the whole first part is kept and no trailing line is dropped.
  AddLines(first.substr(0, cut == std::string::npos ? first.size() : cut), false, cut != std::string::npos, lines);

  uint64_t files = 0;
  for (std::string& line : lines) {
    // The total time is emptied rather than summed.
    RewriteValue(line, ":totaltime\" content=\"", "");
    // Kilobytes are rounded down, e.g. 5000 bytes give "4".
    RewriteValue(line, ":kbytesize\" content=\"", std::to_string(totals.bytes / 1024));
    if (AsciiLower(line).find(":files\" content=\"") != std::string::npos) {
      // `files` grows only when a rewrite succeeds, so the count reflects what was already
      // written.
      if (RewriteValue(line, ":files\" content=\"", std::to_string(files + totals.files))) files += totals.files;
    }
  }

  for (size_t p = 1; p < parts.size(); ++p) {
    const std::string_view part = parts[p];
    const std::string lower = AsciiLower(part);
    const size_t body = FindStartTag(lower, "body");
    // A part without a body start tag adds nothing.
    if (body == std::string::npos) continue;
    const size_t open_end = lower.find('>', body);
    if (open_end == std::string::npos) continue;
    size_t end = lower.find("</body", open_end);
    if (end == std::string::npos) end = lower.find("</html", open_end);
    if (end == std::string::npos) end = lower.size();
    // Only the text between the body's start tag and its closing tag (or the end) is taken,
    // without its first and last blank lines.
    AddLines(part.substr(open_end + 1, end - open_end - 1), true, true, lines);
  }

  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  out += ClosingTag(first, first_lower, "body") + "\r\n";
  out += ClosingTag(first, first_lower, "html") + "\r\n";
  return out;
}

BookTotals CountBookFiles(const std::string& folder) {
  BookTotals totals;
  for (const std::string& name : platform::ListMatching(folder, "*.*")) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) continue;
    const std::string ext = AsciiLower(std::string_view(name).substr(dot + 1));
    // Only these extensions count, in any letter case; names without a dot are skipped.
    if (ext != "smil" && ext != "mp3" && ext != "mpg") continue;
    const std::string path = platform::JoinPath(folder, name);
    const std::optional<uint64_t> size = platform::RegularFileSize(path);
    // One unreadable size aborts the whole count instead of under-counting.
    if (!size) throw DaisyError("Error: no puedo leer el tamaño de [" + path + "]");
    ++totals.files;
    totals.bytes += *size;
  }
  return totals;
}

void SortNccNames(std::vector<std::string>& paths) {
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    const std::string la = AsciiLower(a), lb = AsciiLower(b);
    // Case-insensitive order, with byte order breaking ties, so names that differ only in case
    // still sort the same way each time.
    return la != lb ? la < lb : a < b;
  });
}

void FundirNcc(std::vector<std::string> paths, const std::string& output) {
  if (paths.empty()) return;
  SortNccNames(paths);
  std::vector<std::string> contents(paths.size());
  // Every part is read before anything is merged, so a missing file throws before the output is
  // touched.
  for (size_t i = 0; i < paths.size(); ++i)
    if (platform::ReadWholeFile(paths[i], contents[i]) != 0) throw DaisyError(ErrorNoPuedoAbrir(paths[i]));
  const std::string& first = paths.front();
  const size_t slash = first.rfind('/');
  // The folder keeps its trailing slash; a bare file name counts files in ".".
  const std::string folder = slash == std::string::npos ? std::string(".") : first.substr(0, slash + 1);
  const std::vector<std::string_view> parts(contents.begin(), contents.end());
  const std::string merged = MergeNccParts(parts, CountBookFiles(folder));
  // The merged text replaces the output in one step; a failure throws with the system's error
  // text.
  if (const int err = platform::ReplaceFile(output, merged); err != 0)
    throw DaisyError("Error: no puedo escribir [" + output + "]: " + std::strerror(err));
}

}  // namespace daisy
