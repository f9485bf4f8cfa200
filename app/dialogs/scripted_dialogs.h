// The scripted answerer: the dialog interface without windows. It gives the
// queued answers in order, records every box and input dialog it meets, and
// hands a transcript line for each to a sink (the program appends them to
// the ORBALINE_ASKED file). Tests use it directly; the program uses it when
// ORBALINE_ANSWERS names a file of answers.
//
// Answer lines (words without regard to case; blank lines and lines starting
// with "#" are skipped by SplitAnswerLines):
//   aceptar | cancelar | si | sí | no     a box's button
//   aceptar <value>                       input dialog: <value> typed into
//                                         the field (a list: the line with
//                                         that text, else that line number);
//                                         "aceptar" alone keeps the field
// A box given a button it does not have, or met when the answers have run
// out, takes its default button; an input dialog takes "si"/"aceptar" as
// accept, anything else as cancel, and is cancelled once answers run out.
//
// Transcript lines, fields separated by tabs, with "\\", tab, CR and LF
// written as \\, \t, \r, \n:
//   caja <buttons> <icon> <TAB> caption <TAB> text <TAB> answer
//   entrada <TAB> caption <TAB> prompt <TAB> value given <TAB> answer
// <buttons>: aceptar, aceptar-cancelar, si-no, si-no-cancelar; <icon>:
// ninguno, informacion, aviso, error, pregunta; answer: an answer line
// ("aceptar <result>" for an accepted input dialog).
#pragma once

#include "app/core/dialogs.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct AskedBox {
  std::string kind;     // "caja si-no pregunta", "entrada"
  std::string caption;
  std::string text;     // the box's text, or the input dialog's prompt
  std::string value;    // input dialog: the value passed in
  std::string answer;   // as an answer line
};

class ScriptedDialogs : public Dialogs {
 public:
  using TranscriptSink = std::function<void(const std::string& line)>;

  explicit ScriptedDialogs(std::vector<std::string> answers, TranscriptSink transcript = {});

  Answer Ask(const Question& question) override;
  int DialogoEntrada(const std::string& caption, const std::string& prompt,
                     std::string& value) override;

  const std::vector<AskedBox>& asked() const { return asked_; }
  size_t answers_left() const { return answers_.size(); }

 private:
  // The next answer's first word (lower case) and the text after its first
  // blank, if any; false once the answers have run out.
  bool NextAnswer(std::string& word, std::optional<std::string>& value);
  void Record(AskedBox box);

  std::deque<std::string> answers_;
  TranscriptSink transcript_;
  std::vector<AskedBox> asked_;
};

// The answer lines of an answers file: CR LF or LF lines; blank lines and
// lines starting with "#" are left out.
std::vector<std::string> SplitAnswerLines(std::string_view content);

// One transcript line (without its line end).
std::string TranscriptLine(const AskedBox& box);

// `text` with backslash, tab, CR and LF written as \\, \t, \r, \n.
std::string EscapeField(std::string_view text);

}  // namespace app
