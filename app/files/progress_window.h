// The window shown while a file operation runs: the operation and the file
// at hand, updated from the worker at most every tenth of a second. It has
// no controls; the reader waits for it to close (input is held back by the
// waiter meanwhile).
//
// Threads: Begin and End on the user interface thread; Step on the worker,
// which only posts the new text to the window.
#pragma once

#include <QDialog>

#include <atomic>
#include <chrono>
#include <string>

#include "app/files/file_progress.h"

class QLabel;

namespace app {

class ProgressWindow : public QDialog, public FileProgress {
 public:
  explicit ProgressWindow(QWidget* parent = nullptr);

  void Begin(const std::string& action) override;
  void Step(const std::string& path, int done) override;
  void End() override;

  QString Text() const;

 private:
  void Show(const QString& text);

  QLabel* label_;
  QString action_;
  std::atomic<long long> last_update_ms_{0};
};

}  // namespace app
