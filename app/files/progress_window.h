// The window shown while a file operation runs: the operation and the file
// at hand, refreshed every tenth of a second. It has no controls; the reader
// waits for it to close (input is held back by the waiter meanwhile).
//
// Threads: Begin and End on the user interface thread; Step on the worker,
// which only leaves the latest text under a lock for the window's timer.
#pragma once

#include <QDialog>
#include <QTimer>

#include <mutex>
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
  void Refresh();

  QLabel* label_;
  QTimer refresh_;
  std::string action_;  // set before the worker starts

  std::mutex mutex_;  // guards latest_
  std::string latest_;
};

}  // namespace app
