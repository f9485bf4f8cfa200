// The numbered MP3 files of a text: their names, the removal of files left
// by an earlier conversion, and the spreading of many files over group
// folders.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace converter {

// prefix + the number with at least three digits + ".mp3": "007.mp3", "1000.mp3".
std::string Mp3FileName(const std::string& prefix, int number);

// An MP3 file is written under a name of its own and takes its real name
// only once complete, so an interrupted run never leaves a cut MP3 file
// behind: "007.mp3" is written as "007.mp3.part".
std::string PartialMp3Path(const std::string& path);
// The real name of a file written under PartialMp3Path (other names as they are).
std::string FinishedMp3Path(const std::string& partial_path);

// destination + base name + the group number with at least two digits.
std::string GroupFolderName(const std::string& destination, const std::string& base_name, int group);

// Names in `folder` made of the prefix, three characters and ".mp3" (the
// masks' rules: case ignored, "?" also matches nothing before the dot).
std::vector<std::string> FindOldMp3Files(const std::string& folder, const std::string& prefix);

// Deletes those whose three characters after the prefix read as a number
// above 0; other names are left alone. Throws ConverterError when a file
// cannot be deleted.
void DeleteOldMp3Files(const std::string& folder, const std::string& prefix,
                       const std::vector<std::string>& names);

// Removes old MP3 files from folders of one text, asking once per text.
class OldMp3Remover {
 public:
  // `ask` is called with the folder (no trailing "/") and answers whether
  // to delete; it is only called when confirmation is wanted.
  OldMp3Remover(std::string prefix, bool confirm, std::function<bool(const std::string&)> ask);
  // Throws StopSilently after a "no".
  void Remove(const std::string& folder);

 private:
  std::string prefix_;
  bool confirm_;
  std::function<bool(const std::string&)> ask_;
  bool asked_ = false;
};

struct GroupPlan {
  std::string destination;  // ending in "/"
  std::string base_name;
  std::string prefix;
  int group_size = 0;       // m
  int file_count = 0;       // N > m
  bool resuming = false;    // a file already gone from the source is skipped
};

// Moves the text's folder (destination + base name) to group folder 1 unless
// that exists already, creates groups 2.. (removing old MP3 files from them
// through `remover` unless resuming) and renames MP3 files m+1..N into group
// ceil(k / m).
void MoveIntoGroups(const GroupPlan& plan, OldMp3Remover& remover);

}  // namespace converter
