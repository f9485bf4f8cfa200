// The private folder an archive is unpacked into before its files are moved
// out. Archive entries are outside data: the staging folder is made fresh
// (mode 0700) inside the output folder, so the move out is a rename on one
// volume, and only regular files leave it, flat, each replacing a file of
// the same name. A staging folder holding anything else (a link, a device,
// a pipe) gives nothing up.
//
// What it does not know: which program unpacked, or what the files are.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Makes "<folder>/.orbaline-XXXXXX" and answers its path; empty, with the
// reason in `error`, when it cannot be made.
std::string MakeStageFolder(const std::string& folder, std::string& error);

// The regular files anywhere under `stage`, in name order per folder. False
// when any entry is neither a regular file nor a folder (links are not
// followed).
bool StageFiles(const std::string& stage, std::vector<std::string>& files);

// Moves `files` into `folder` flat, each replacing a file of the same name.
// A name that is not UTF-8 (old archives store DOS names as 8-bit bytes) is
// read as Windows-1252. Answers the number of files that could not be moved.
int MoveFlat(const std::vector<std::string>& files, const std::string& folder);

}  // namespace platform
