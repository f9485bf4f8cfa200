// Copying one file without ever leaving a cut one: the bytes go into a new
// file beside the target, which is renamed over the target only once it is
// complete. A copy that replaces a file is flushed to disk before the rename,
// so the old content survives until the new one is safe.
#pragma once

#include <atomic>
#include <string>

namespace platform {

// Copies the regular file `from` to `to`, keeping the permission bits and
// the modification time (where the target's file system allows). Answers 0
// or the system error code; on failure `to` is as it was and no temporary
// file is left behind. A write past the file-size limit fails with EFBIG
// instead of ending the process. When `stop` is given and becomes true, the
// copy ends between two chunks with ECANCELED, `to` untouched.
int CopyFileReplacing(const std::string& from, const std::string& to,
                      const std::atomic<bool>* stop = nullptr);

// Copies the regular file `from` into the new file `to`, which must not exist
// yet (EEXIST); the quick way into a folder just made. On failure the part
// written is removed again.
int CopyFileNew(const std::string& from, const std::string& to);

}  // namespace platform
