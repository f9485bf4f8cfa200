/*
 * Writes and reads the restore file. It holds a warning line, then "destination::fragment
 * size::group size", then one file per line; the first file may carry "::offset::fragment" for the
 * position reached. FormatRestoreFile builds the text with CRLF line ends and WriteRestoreFile
 * replaces the file with it. ReadRestoreFile reads the file back through ParseRestoreFile, which
 * raises ConverterError on malformed or implausible content.
 */
#include "converter/restore_file.h"

#include <cerrno>
#include <optional>

#include "converter/error.h"
#include "converter/number.h"
#include "converter/settings_file.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace converter {
namespace {

const char kBadRestoreFile[] = "Errore nel file di ripristino";
const char kNoRestoreFile[] = "Il file di ripristino non esiste";
// No option can ask for fragments above 128 K.
constexpr int64_t kLargestFragment = 128 * 1024;

int64_t NumberOrFail(std::string_view text) {
  auto value = ParseInteger(text);
  if (!value) throw ConverterError(kBadRestoreFile);
  return *value;
}

// "name::first::second". A name may itself hold "::" (Linux file names can),
// so a line ending in two numbers is split before them; otherwise the text
// before the first "::" is the name and the numbers are changed only where
// the line holds them.
struct SplitLine {
  std::string name;
  bool has_numbers = false;
};

// The last two "::" count as separators only when both texts after them parse, so "a::b::10::3"
// gives the name "a::b" with 10 and 3. A lone "::" at the start of the line is not taken.
std::optional<SplitLine> SplitBeforeTwoNumbers(std::string_view line, int64_t& first,
                                               int64_t& second) {
  size_t last = line.rfind("::");
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  size_t before = line.substr(0, last).rfind("::");
  if (before == std::string_view::npos) return std::nullopt;
  auto a = ParseInteger(line.substr(before + 2, last - before - 2));
  auto b = ParseInteger(line.substr(last + 2));
  if (!a || !b) return std::nullopt;
  first = *a;
  second = *b;
  return SplitLine{std::string(line.substr(0, before)), true};
}

// Fallback: the text before the first "::" is the name. The numbers after it must parse or the
// file is refused, and a number the line lacks keeps the caller's value, so "dest::64" sets only
// the first.
SplitLine SplitNameAndNumbers(std::string_view line, int64_t& first, int64_t& second) {
  if (auto split = SplitBeforeTwoNumbers(line, first, second)) return *split;
  size_t sep = line.find("::");
  if (sep == std::string_view::npos) return {std::string(line), false};
  std::string_view rest = line.substr(sep + 2);
  size_t sep2 = rest.find("::");
  first = NumberOrFail(rest.substr(0, sep2));
  if (sep2 != std::string_view::npos) second = NumberOrFail(rest.substr(sep2 + 2));
  return {std::string(line.substr(0, sep)), true};
}

// Group 0 (off) or 5 to 50, as GRUPPI allows, and fragment size 1 to 128 K; a position needs an
// offset of -1 or more and a fragment of 1 or more.
void CheckPlausible(const JobList& job) {
  bool group_ok = job.group_size == 0 || (job.group_size >= 5 && job.group_size <= 50);
  bool position_ok =
      !job.position || (job.position->offset >= -1 && job.position->fragment >= 1);
  if (job.fragment_size < 1 || job.fragment_size > kLargestFragment || !group_ok || !position_ok) throw ConverterError(kBadRestoreFile);
}

}  // namespace

std::string FormatRestoreFile(const JobList& job) {
  std::string text = std::string(kRestoreWarningLine) + "\r\n";
  text += job.destination + "::" + std::to_string(job.fragment_size) + "::" +
          std::to_string(job.group_size) + "\r\n";
  for (size_t i = 0; i < job.files.size(); ++i) {
    text += job.files[i];
    if (i == 0 && job.position) {
      text += "::" + std::to_string(job.position->offset) + "::" +
              std::to_string(job.position->fragment);
    }
    text += "\r\n";
  }
  return text;
}

JobList ParseRestoreFile(std::string_view text, int64_t fragment_size) {
  std::vector<std::string_view> lines = TextLines(text);
  // The file needs the warning line, the destination line and at least one file; the content of
  // the first line is not checked.
  if (lines.size() < 3) throw ConverterError(kBadRestoreFile);
  JobList job;
  // fragment_size is used when the destination line holds no numbers; the group size then stays 0.
  job.fragment_size = fragment_size;
  job.group_size = 0;
  job.destination = SplitNameAndNumbers(lines[1], job.fragment_size, job.group_size).name;
  FilePosition position;
  SplitLine current = SplitNameAndNumbers(lines[2], position.offset, position.fragment);
  // A position is kept only when the first file's line had numbers.
  if (current.has_numbers) job.position = position;
  job.files.push_back(current.name);
  for (size_t i = 3; i < lines.size(); ++i) job.files.emplace_back(lines[i]);
  CheckPlausible(job);
  return job;
}

void WriteRestoreFile(const std::string& path, const JobList& job) {
  int error = platform::ReplaceFile(path, FormatRestoreFile(job));
  if (error != 0) {
    throw ConverterError("Errore durante la scrittura del file di ripristino (codice " +
                         std::to_string(error) + ")");
  }
}

JobList ReadRestoreFile(const std::string& path, int64_t fragment_size) {
  if (!platform::IsFile(path)) throw ConverterError(kNoRestoreFile);
  std::string text;
  int error = platform::ReadWholeFile(path, text);
  if (error != 0) throw FileNotReadable(path, error);
  return ParseRestoreFile(text, fragment_size);
}

}  // namespace converter
