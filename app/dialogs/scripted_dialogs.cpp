/*
 * Answers dialogs from a queue of answer lines instead of windows. Ask and DialogoEntrada each
 * take the next line with NextAnswer, work out the answer, and call Record, which sends one
 * TranscriptLine to the sink when there is one and keeps the AskedBox for asked(). An input
 * dialog's value goes through an EntryField built from ParseEntrySpec, so a typed value is handled
 * as if entered into the field. A line is used up even when it does not fit the box it meets.
 */
#include "app/dialogs/scripted_dialogs.h"

#include "app/dialogs/entry_field.h"

#include <algorithm>
#include <utility>

namespace app {
namespace {

// Only ASCII letters are lowered, so "Sí" and "SÍ" become "sí" and "sÍ", both mapped to "si" here.
std::string Lower(std::string_view s) {
  std::string lower(s);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower == "sí" || lower == "sÍ") lower = "si";
  return lower;
}

// The same words are written to transcripts and matched by AnswerOfWord, so a transcript's answer
// works as an answer line.
const char* AnswerWord(Answer answer) {
  switch (answer) {
    case Answer::kOk: return "aceptar";
    case Answer::kCancel: return "cancelar";
    case Answer::kYes: return "si";
    case Answer::kNo: return "no";
  }
  return "aceptar";
}

const char* ButtonsWord(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOk: return "aceptar";
    case Buttons::kOkCancel: return "aceptar-cancelar";
    case Buttons::kYesNo: return "si-no";
    case Buttons::kYesNoCancel: return "si-no-cancelar";
  }
  return "aceptar";
}

const char* IconWord(Icon icon) {
  switch (icon) {
    case Icon::kNone: return "ninguno";
    case Icon::kInformation: return "informacion";
    case Icon::kWarning: return "aviso";
    case Icon::kError: return "error";
    case Icon::kQuestion: return "pregunta";
  }
  return "ninguno";
}

std::vector<Answer> ButtonsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOk: return {Answer::kOk};
    case Buttons::kOkCancel: return {Answer::kOk, Answer::kCancel};
    case Buttons::kYesNo: return {Answer::kYes, Answer::kNo};
    case Buttons::kYesNoCancel: return {Answer::kYes, Answer::kNo, Answer::kCancel};
  }
  return {Answer::kOk};
}

// The button Enter presses: the asked default when the box has it, else its
// first button.
Answer DefaultOf(const Question& question) {
  const std::vector<Answer> buttons = ButtonsOf(question.buttons);
  const bool has = std::find(buttons.begin(), buttons.end(), question.default_answer) != buttons.end();
  return has ? question.default_answer : buttons.front();
}

bool AnswerOfWord(const std::string& word, Answer& answer) {
  for (Answer a : {Answer::kOk, Answer::kCancel, Answer::kYes, Answer::kNo}) {
    if (word == AnswerWord(a)) {
      answer = a;
      return true;
    }
  }
  return false;
}

// Puts a scripted value into the field as the user would have.
void Enter(EntryField& field, const std::string& value) {
  switch (field.kind()) {
    case FieldKind::kText:
      // Read-only text and number fields ignore the typed value and keep their initial one.
      if (!field.spec().read_only) field.SetText(value);
      break;
    case FieldKind::kNumber:
      if (!field.spec().read_only) field.SetNumberText(value);
      break;
    case FieldKind::kList:
      // A line whose text matches wins; only then is the value taken as a line number.
      if (!field.SelectLine(value)) {
        if (const std::optional<int> index = ParseDecimal(value)) field.Select(*index);
      }
      break;
  }
}

}  // namespace

ScriptedDialogs::ScriptedDialogs(std::vector<std::string> answers, TranscriptSink transcript)
    : answers_(answers.begin(), answers.end()), transcript_(std::move(transcript)) {}

bool ScriptedDialogs::NextAnswer(std::string& word, std::optional<std::string>& value) {
  if (answers_.empty()) return false;
  const std::string line = std::move(answers_.front());
  answers_.pop_front();
  // Split at the first blank only: "aceptar Muy baja" gives "aceptar" and "Muy baja"; "aceptar "
  // gives an empty value, unlike "aceptar" alone, which gives none.
  const size_t blank = line.find(' ');
  word = Lower(line.substr(0, blank));
  value.reset();
  if (blank != std::string::npos) value = line.substr(blank + 1);
  return true;
}

void ScriptedDialogs::Record(AskedBox box) {
  if (transcript_) transcript_(TranscriptLine(box));
  asked_.push_back(std::move(box));
}

Answer ScriptedDialogs::Ask(const Question& question) {
  Answer answer = DefaultOf(question);
  std::string word;
  std::optional<std::string> value;
  Answer scripted;
  // A word that is not an answer, or a button the box lacks, leaves the default in place while
  // still using up the line.
  if (NextAnswer(word, value) && AnswerOfWord(word, scripted)) {
    const std::vector<Answer> buttons = ButtonsOf(question.buttons);
    if (std::find(buttons.begin(), buttons.end(), scripted) != buttons.end()) answer = scripted;
  }
  Record({std::string("caja ") + ButtonsWord(question.buttons) + " " + IconWord(question.icon),
          question.caption, question.text, "", AnswerWord(answer)});
  return answer;
}

int ScriptedDialogs::DialogoEntrada(const std::string& caption, const std::string& prompt,
                                    std::string& value) {
  AskedBox box{"entrada", caption, prompt, value, "cancelar"};
  std::string word;
  std::optional<std::string> typed;
  const bool answered = NextAnswer(word, typed);
  // Any other word, "no" and "cancelar" included, cancels the dialog and leaves `value` unchanged.
  if (!answered || (word != "aceptar" && word != "si")) {
    Record(std::move(box));
    return kEntradaCancelada;
  }
  EntryField field(ParseEntrySpec(value));
  if (typed) Enter(field, *typed);
  value = field.Result();
  box.answer = "aceptar " + value;
  Record(std::move(box));
  return kEntradaAceptada;
}

std::vector<std::string> SplitAnswerLines(std::string_view content) {
  std::vector<std::string> lines;
  while (!content.empty()) {
    const size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
    // One trailing CR is dropped, so CR LF files split like LF ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
    // The "#" test looks at the first character only, so an indented " #x" stays an answer line.
    if (!blank && line.front() != '#') lines.emplace_back(line);
  }
  return lines;
}

std::string EscapeField(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      // Backslash is escaped too, so a literal backslash-n in the text and an escaped line break
      // stay distinct.
      case '\\': escaped += "\\\\"; break;
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      case '\n': escaped += "\\n"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string TranscriptLine(const AskedBox& box) {
  std::string line = box.kind + "\t" + EscapeField(box.caption) + "\t" + EscapeField(box.text);
  // Only input-dialog lines carry the value field, so box lines have four fields and input lines
  // five.
  if (box.kind == "entrada") line += "\t" + EscapeField(box.value);
  return line + "\t" + EscapeField(box.answer);
}

}  // namespace app
