// Every box, question and input dialog of the program goes through this one
// interface: the Qt windows in the program, a scripted answerer in tests
// (and in the program when ORBALINE_ANSWERS is set). Texts are UTF-8 and are
// shown exactly as given.
#pragma once

#include <string>

namespace app {

// Box icons and buttons, with the answers numbered as the Windows boxes
// numbered them (callers and stored transcripts compare these numbers).
enum class Icon { kNone, kInformation, kWarning, kError, kQuestion };
enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class Answer { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

struct Question {
  std::string caption = "ORBALINE";
  std::string text;
  Buttons buttons = Buttons::kOk;
  Icon icon = Icon::kNone;
  Answer default_answer = Answer::kOk;  // the button Enter presses
};

// Result of DialogoEntrada: 1 accepted, 2 cancelled.
constexpr int kEntradaAceptada = 1;
constexpr int kEntradaCancelada = 2;

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A message box or question; modal, returns the button pressed (Escape or
  // closing answers kCancel where the box has it, else the default).
  virtual Answer Ask(const Question& question) = 0;

  // The shared input dialog. `value` carries the field specification in and
  // the result out (only when accepted). Returns kEntradaAceptada or
  // kEntradaCancelada.
  virtual int DialogoEntrada(const std::string& caption, const std::string& prompt,
                             std::string& value) = 0;

  // Shorthands for the common boxes titled "ORBALINE".
  void Inform(const std::string& text) { Ask({"ORBALINE", text, Buttons::kOk, Icon::kInformation, Answer::kOk}); }
  void ShowError(const std::string& text) { Ask({"ORBALINE", text, Buttons::kOk, Icon::kError, Answer::kOk}); }
};

}  // namespace app
