// The desktop Trash (the freedesktop.org Trash specification): deleting
// with undo. An entry goes to the home trash ($XDG_DATA_HOME/Trash, default
// ~/.local/share/Trash) when it lies on the same device, else to the trash
// at the top of its own volume ($topdir/.Trash/$uid when the administrator
// made a sticky .Trash there, else $topdir/.Trash-$uid). Each entry leaves a
// ".trashinfo" record with its original path and the deletion time, so the
// desktop's file managers can put it back.
#pragma once

#include <string>

namespace platform {

// The home trash folder (it need not exist yet).
std::string HomeTrashFolder();

// Moves the file or folder `path` into its trash under a free name. Answers
// 0 or the system error code; on failure the entry is where it was and no
// record is left. Never copies: an entry that cannot be renamed into a trash
// on its own device fails (EXDEV) rather than being moved the slow way.
int MoveToTrash(const std::string& path);

}  // namespace platform
