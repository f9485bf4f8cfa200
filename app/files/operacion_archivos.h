// OperacionArchivos: copying, moving or deleting groups of files and whole
// folders, the program's one way to do so.
//
// Sources: one path, or several separated by zero characters; each a file,
// a folder, or a mask with "*" or "?" over the entries (files and folders)
// of its folder. A leading "-" means no question is asked. Copy and move put
// each source inside the destination folder under its own name, creating the
// folder (and its parents) when missing. Delete sends entries on fixed
// volumes to the desktop Trash, from where the reader can put them back, and
// deletes them for good on removable, network and RAM volumes.
//
// Before anything is done, every source is checked: a missing one, or a
// folder that would go into itself, is refused with a message and nothing is
// done. Then one question is asked before replacing existing entries or
// before deleting. The work itself runs on a worker thread while the caller
// waits (app/core/background_wait.h), the progress window showing the file at
// hand. The first failure stops the operation and is shown naming the file
// and its cause; what was already done stays done, and no file is ever left
// cut or lost (file_tree.h). Every box is titled "Operaciones con archivos".
#pragma once

#include <string>
#include <string_view>

#include "app/core/background_wait.h"
#include "app/core/dialogs.h"
#include "app/files/file_progress.h"

namespace app {

enum Operacion : int { kCopiar = 0, kMover = 1, kEliminar = 2 };

inline constexpr char kOperacionesCaption[] = "Operaciones con archivos";

struct FileOperationServices {
  Dialogs& dialogs;  // asked on the caller's thread only
  BackgroundWaiter& waiter;
  FileProgress& progress;
};

// `operation` is kCopiar, kMover or kEliminar; any other number copies.
// Answers whether everything asked was done (nothing to do counts as done;
// a question answered No, or a failure, does not).
bool OperacionArchivos(const FileOperationServices& services, int operation, std::string_view source,
                       const std::string& destination);

}  // namespace app
