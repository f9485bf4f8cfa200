// What a file operation tells the reader while it runs: the window that
// keeps the reader out of the main window and names the file at hand.
//
// Threads: Begin and End are called on the caller's (user interface)
// thread, before the worker starts and after it has ended; Step is called on
// the worker thread, any number of times in between.
#pragma once

#include <string>

namespace app {

class FileProgress {
 public:
  virtual ~FileProgress() = default;
  // `action` is the operation in words ("Copiando", "Moviendo", "Eliminando").
  virtual void Begin(const std::string& action) = 0;
  // One more file is done; `done` counts them from 1.
  virtual void Step(const std::string& path, int done) = 0;
  virtual void End() = 0;
};

// For callers without a window.
class NoProgress : public FileProgress {
 public:
  void Begin(const std::string&) override {}
  void Step(const std::string&, int) override {}
  void End() override {}
};

}  // namespace app
