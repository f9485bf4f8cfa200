/*
 * Builds the names of a text's numbered MP3 files and group folders, deletes numbered files left
 * by an earlier conversion after at most one question per remover, and spreads a text's files over
 * group folders. MoveIntoGroups builds every path with Mp3FileName and GroupFolderName and clears
 * each target group through the shared OldMp3Remover. Failures that stop the run are thrown as
 * ConverterError messages naming the path and the system code.
 */
#include "converter/mp3_files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "converter/error.h"
#include "converter/number.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace converter {
namespace {

namespace fs = std::filesystem;

ConverterError FileSystemError(const std::string& text, const std::string& name, int code) {
  std::string message = text + "\"" + name + "\"";
  if (code != 0) message += " (codice " + std::to_string(code) + ")";
  return ConverterError(message);
}

// A lone "/" stays as it is; "/d/T//" becomes "/d/T".
std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string Mp3FileName(const std::string& prefix, int number) {
  char digits[24];
  // Precision 3 pads with zeros to at least three digits: 7 gives "007", 1000 gives "1000"; 24
  // bytes hold any int.
  std::snprintf(digits, sizeof digits, "%.3d", number);
  return prefix + digits + ".mp3";
}

namespace {
constexpr std::string_view kPartialSuffix = ".part";
}

std::string PartialMp3Path(const std::string& path) { return path + std::string(kPartialSuffix); }

std::string FinishedMp3Path(const std::string& partial_path) {
  if (!partial_path.ends_with(kPartialSuffix)) return partial_path;
  return partial_path.substr(0, partial_path.size() - kPartialSuffix.size());
}

std::string GroupFolderName(const std::string& destination, const std::string& base_name, int group) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%.2d", group);
  return destination + base_name + digits;
}

std::vector<std::string> FindOldMp3Files(const std::string& folder, const std::string& prefix) {
  return platform::ListMatching(folder, prefix + "???.mp3");
}

void DeleteOldMp3Files(const std::string& folder, const std::string& prefix,
                       const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // The cut is made at the prefix's length, so "pre003.mp3" found for prefix "PRE" still gives
    // "003".
    const std::string digits = name.substr(prefix.size(), 3);
    const auto number = ParseInteger(digits);
    if (!number || *number <= 0) continue;
    // A file that cannot be deleted is left; a new file of the same name
    // replaces it later or fails with its own message.
    std::error_code ignored;
    fs::remove(platform::JoinPath(folder, name), ignored);
  }
}

OldMp3Remover::OldMp3Remover(std::string prefix, bool confirm,
                             std::function<bool(const std::string&)> ask)
    : prefix_(std::move(prefix)), confirm_(confirm), ask_(std::move(ask)) {}

void OldMp3Remover::Remove(const std::string& folder) {
  const std::vector<std::string> names = FindOldMp3Files(folder, prefix_);
  if (names.empty()) return;
  // Through the short-circuit, ask_ is called only when confirmation is on and nobody has been
  // asked yet, so a remover without confirmation may carry an empty ask.
  if (!asked_ && confirm_ && !ask_(WithoutTrailingSlash(folder))) throw StopSilently{};
  // This is reached only once old files were found, so a folder without any leaves the question
  // for a later folder.
  asked_ = true;
  DeleteOldMp3Files(folder, prefix_, names);
}

void MoveIntoGroups(const GroupPlan& plan, OldMp3Remover& remover) {
  const int m = plan.group_size;
  // Rounds up: 25 files in groups of 10 make 3 groups.
  const int groups = (plan.file_count + m - 1) / m;
  const std::string text_folder = plan.destination + plan.base_name;
  const std::string first_group = GroupFolderName(plan.destination, plan.base_name, 1);
  // Normally the text's folder becomes group 1. When group 1 is left from an
  // earlier conversion of the same text, the new files are moved into it
  // like into the other groups instead of mixing with the old ones.
  std::string source = first_group;
  int first_moved = m + 1;
  if (!platform::Exists(first_group)) {
    std::error_code ec;
    fs::rename(text_folder, first_group, ec);
    if (ec) throw FileSystemError("Impossibile rinominare la cartella in ", first_group, ec.value());
  } else if (platform::IsDirectory(text_folder)) {
    source = text_folder;
    first_moved = 1;
    if (!plan.resuming) remover.Remove(first_group + "/");
  }
  for (int g = 2; g <= groups; ++g) {
    const std::string folder = GroupFolderName(plan.destination, plan.base_name, g);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder is checked again after creation, and ENOTDIR is reported when no error code came
    // back.
    if (ec || !platform::IsDirectory(folder))
      throw FileSystemError("Impossibile creare la cartella ", folder, ec ? ec.value() : ENOTDIR);
    if (!plan.resuming) remover.Remove(folder + "/");
  }
  for (int k = first_moved; k <= plan.file_count; ++k) {
    const std::string name = Mp3FileName(plan.prefix, k);
    const std::string from = platform::JoinPath(source, name);
    // File 21 in groups of 10 goes to group (21 + 9) / 10 = 3.
    const int group = (k + m - 1) / m;
    const std::string to =
        platform::JoinPath(GroupFolderName(plan.destination, plan.base_name, group), name);
    // A resumed run may already have moved the file; outside a resume, a missing file fails in the
    // rename.
    if (plan.resuming && !platform::Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw FileSystemError("Impossibile spostare il file ", from, ec.value());
  }
  if (source == text_folder) {
    std::error_code ignored;
    fs::remove(text_folder, ignored);  // only when nothing else was left in it
  }
}

}  // namespace converter
