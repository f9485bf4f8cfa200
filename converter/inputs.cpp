/*
 * Turns command-line inputs into absolute paths of existing regular files. ResolveFile tries the
 * name as given, and for a file name without a dot it then tries the default extension exactly and
 * in any letter case. ResolveInputs resolves each input in turn and expands an "@" list file line
 * by line, keeping the order of inputs and lines.
 */
#include "converter/inputs.h"

#include "converter/error.h"
#include "converter/settings_file.h"
#include "platform/atomic_file.h"
#include "platform/file_probe.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace converter {
namespace {

const std::string_view kTextExtension = ".TXT";
const std::string_view kListExtension = ".LST";

// The file `path` + `extension`, or the same name in another letter case.
std::string WithDefaultExtension(const std::string& path, std::string_view extension) {
  std::string candidate = path + std::string(extension);
  // The exact spelling is probed first, so the folder is scanned only when that fails.
  if (platform::ProbeRegularFile(candidate) == 0) return candidate;
  std::string folder = platform::DirectoryOf(candidate);
  std::string found = platform::FindCaseInsensitive(folder.empty() ? "." : folder,
                                                    platform::FileNameOf(candidate));
  if (found.empty()) return "";
  candidate = folder + found;
  // A case-insensitive match may still be a directory, which is refused here.
  return platform::ProbeRegularFile(candidate) == 0 ? candidate : "";
}

}  // namespace

std::string ResolveFile(const std::string& name, std::string_view default_extension) {
  std::string path = platform::MakeAbsolute(name);
  int error = platform::ProbeRegularFile(path);
  if (error == 0) return path;
  // The dot is looked for in the file name only, so a folder such as "v.1" does not count as an
  // extension.
  bool has_extension = platform::FileNameOf(path).find('.') != std::string::npos;
  if (!has_extension && !default_extension.empty()) {
    std::string found = WithDefaultExtension(path, default_extension);
    if (!found.empty()) return found;
  }
  // The error code is the first probe's, and the name is the argument as typed, not the absolute
  // path.
  throw FileNotFound(name, error);
}

std::vector<std::string> ResolveInputs(const std::vector<std::string>& inputs) {
  std::vector<std::string> files;
  for (const std::string& input : inputs) {
    if (!input.starts_with('@')) {
      files.push_back(ResolveFile(input, kTextExtension));
      continue;
    }
    std::string list_path = ResolveFile(input.substr(1), kListExtension);
    std::string text;
    int error = platform::ReadWholeFile(list_path, text);
    if (error != 0) throw FileNotReadable(list_path, error);
    for (std::string_view line : TextLines(text)) {
      // Each line goes through ResolveFile like a command-line input, with the text extension as
      // default.
      if (!line.empty()) files.push_back(ResolveFile(std::string(line), kTextExtension));
    }
  }
  return files;
}

}  // namespace converter
