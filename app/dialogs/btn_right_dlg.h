// The progress window of timer-driven jobs (BtnRightDlg): a small fixed
// dialog centred on the screen with one button that shows the job's
// progress ("3 de 12"). It keeps the reader out of the main window while
// the job runs: Escape and closing the window are ignored, and the button
// does nothing; only the job closes it (Finish), with the result "cancel".
//
// Creating it plays the cue tone at 880 Hz with the given wave form
// (`SonDef`). The button is named for screen readers by its text, or
// "Cancelar" while its text is empty.
//
// A job: make it, SetCaption("ORBALINE - [Usando LAME]"), SetProgressText(""),
// start its timer, exec(); each tick SetProgressText("i de n"); when its list
// is done, Finish() (exec() then answers Answer::kCancel, 2).
#pragma once

#include "audio/cues.h"

#include <QDialog>

#include <string>

class QPushButton;

namespace app {

class BtnRightDlg : public QDialog {
 public:
  BtnRightDlg(audio::Cues& cues, int son_def, QWidget* parent = nullptr);

  void SetCaption(const std::string& caption);
  void SetProgressText(const std::string& text);
  // Closes the window with the result "cancel".
  void Finish();

  QPushButton* Button() const { return button_; }

  void reject() override;  // Escape: ignored

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* button_;
  bool finishing_ = false;
};

}  // namespace app
