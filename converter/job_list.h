// The job list of a conversion: what the restore file holds, so that an
// interrupted run can resume at the last finished MP3 file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace converter {

// Where the file in hand stands. offset is the character position where the
// next fragment begins (line ends count two); offset -1 means the file is
// fully spoken and only moving its MP3 files into group folders is pending,
// and `fragment` is then the fragment count.
struct FilePosition {
  int64_t offset = 0;
  int64_t fragment = 1;
  bool operator==(const FilePosition&) const = default;
};

struct JobList {
  std::string destination;  // absolute, ending in "/"
  int64_t fragment_size = 0;
  int64_t group_size = 0;
  std::vector<std::string> files;  // full paths; files.front() is the file in hand
  // Written after the path of the file in hand when present; a bare path
  // means the file starts from the beginning with fragment 1.
  std::optional<FilePosition> position;
  bool operator==(const JobList&) const = default;
};

}  // namespace converter
