/*
 * Asks a yes/no question with the console title set to the caption while it lasts. When windows_
 * is set a window is tried first; if that gives no answer, the console loop asks instead.
 */
#include "converter/question.h"

#include <istream>
#include <ostream>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/message_box.h"

namespace converter {
namespace {

constexpr char kCaption[] = "Vorandel - Richiesta";

std::string Trimmed(const std::string& s) {
  // Spaces, tabs and CR are cut, so a line ended by CRLF still reads as "SI".
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

Question::Question(bool windows, std::istream& in, std::ostream& out)
    : windows_(windows), in_(in), out_(out) {}

bool Question::Ask(const std::string& text) {
  platform::SaveConsoleTitle();
  platform::SetConsoleTitle(kCaption);
  std::optional<bool> answer;
  if (windows_) answer = platform::AskInWindow(kCaption, text + "?");
  if (!answer) answer = AskOnConsole(text);
  platform::RestoreConsoleTitle();
  return *answer;
}

bool Question::AskOnConsole(const std::string& text) {
  std::string line;
  while (true) {
    out_ << text << " (Si/No)?\r\n" << std::flush;
    // The end or failure of the input ends the loop with no.
    if (!std::getline(in_, line)) return false;
    const std::string answer = platform::UpperAnsi(Trimmed(line));
    if (answer == "S" || answer == "SI") return true;
    if (answer == "N" || answer == "NO") return false;
  }
}

}  // namespace converter
