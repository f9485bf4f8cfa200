/*
 * Shows a modal dialog whose one label mirrors a string that the worker replaces under a mutex. A
 * 100 ms timer on the interface thread copies that string into the label. Begin seeds the string
 * and starts the timer, Step only swaps the string, and End stops the timer, copies once more and
 * hides the window.
 */
#include "app/files/progress_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/files/operacion_archivos.h"

namespace app {
namespace {

constexpr int kRefreshEveryMs = 100;

// Keeps what follows the last '/', so "a/b/libro.txt" gives "libro.txt"; a path without a slash is
// returned whole.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent), label_(new QLabel(this)) {
  setWindowTitle(QString::fromUtf8(kOperacionesCaption));
  setAccessibleName(QString::fromUtf8("Progreso de la operación con archivos"));
  label_->setAccessibleName(QString::fromUtf8("Archivo en curso"));
  label_->setMinimumWidth(320);
  label_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  setModal(true);
  connect(&refresh_, &QTimer::timeout, this, [this] { Refresh(); });
}

void ProgressWindow::Begin(const std::string& action) {
  action_ = action;
  {
    std::lock_guard lock(mutex_);
    latest_ = action + "...";
  }
  // Refreshing before show means the window never opens with the previous operation's text.
  Refresh();
  show();
  refresh_.start(kRefreshEveryMs);
}

void ProgressWindow::Step(const std::string& path, int done) {
  std::string text = action_ + " " + FileNameOf(path) + " (" + std::to_string(done) + ")";
  std::lock_guard lock(mutex_);
  latest_ = std::move(text);
}

void ProgressWindow::End() {
  refresh_.stop();
  // The last Step may have come after the timer's last tick; this copy shows it before hiding.
  Refresh();
  hide();
}

QString ProgressWindow::Text() const { return label_->text(); }

void ProgressWindow::Refresh() {
  QString text;
  {
    std::lock_guard lock(mutex_);
    text = QString::fromStdString(latest_);
  }
  // Unchanged text leaves the label and its accessible description untouched on each tick.
  if (text == label_->text()) return;
  label_->setText(text);
  label_->setAccessibleDescription(text);
}

}  // namespace app
