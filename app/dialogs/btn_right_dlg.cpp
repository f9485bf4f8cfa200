/*
 * Builds the small progress window that a timer-driven job shows. Its one button carries the job's
 * progress text and is not connected to anything. Escape and ordinary closing are refused, and
 * only Finish ends the window, by raising a flag for the span of its done() call.
 */
#include "app/dialogs/btn_right_dlg.h"

#include "app/core/dialogs.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace app {

BtnRightDlg::BtnRightDlg(audio::Cues& cues, int son_def, QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("ORBALINE"));
  setFixedSize(180, 90);

  button_ = new QPushButton(this);
  QFont font(QStringLiteral("Sans Serif"), 8, QFont::Bold);
  font.setStyleHint(QFont::SansSerif);
  button_->setFont(font);
  button_->setGeometry(52, 32, 75, 25);
  // Without auto-default, Return on the focused button does not act as a default button.
  button_->setAutoDefault(false);
  SetProgressText("Cancelar");
  button_->setFocus();

  // With no parent, the window is centred on the primary screen instead.
  QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());

  cues.Tone(audio::CueKind::kProgress, son_def, 880.0);
}

void BtnRightDlg::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void BtnRightDlg::SetProgressText(const std::string& text) {
  const QString shown = QString::fromStdString(text);
  button_->setText(shown);
  // An empty progress text still leaves the button a spoken name.
  button_->setAccessibleName(shown.isEmpty() ? QStringLiteral("Cancelar") : shown);
}

void BtnRightDlg::Finish() {
  // The flag is up only while done() runs, so a close event that arrives during it is let through.
  // At any other time closeEvent refuses.
  finishing_ = true;
  done(static_cast<int>(Answer::kCancel));
  finishing_ = false;
}

// Left empty so Escape, which reaches reject(), never closes the window.
void BtnRightDlg::reject() {}

void BtnRightDlg::closeEvent(QCloseEvent* event) {
  if (finishing_) {
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

}  // namespace app
