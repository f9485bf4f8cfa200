#include "app/files/progress_window.h"

#include <QFileInfo>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>

#include "app/files/operacion_archivos.h"

namespace app {
namespace {

constexpr long long kUpdateEveryMs = 100;

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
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
}

void ProgressWindow::Begin(const std::string& action) {
  action_ = QString::fromStdString(action);
  last_update_ms_ = 0;
  Show(action_ + QStringLiteral("..."));
  show();
}

void ProgressWindow::Step(const std::string& path, int done) {
  const long long now = NowMs();
  long long last = last_update_ms_.load();
  if (now - last < kUpdateEveryMs || !last_update_ms_.compare_exchange_strong(last, now)) return;
  const QString text = QString::fromUtf8("%1 %2 (%3)")
                           .arg(action_, QFileInfo(QString::fromStdString(path)).fileName())
                           .arg(done);
  QMetaObject::invokeMethod(this, [this, text] { Show(text); }, Qt::QueuedConnection);
}

void ProgressWindow::End() { hide(); }

QString ProgressWindow::Text() const { return label_->text(); }

void ProgressWindow::Show(const QString& text) {
  label_->setText(text);
  label_->setAccessibleDescription(text);
}

}  // namespace app
