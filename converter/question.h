// The converter's yes/no question: in a window when message windows are
// wanted and one can be shown, else on the console.
#pragma once

#include <iosfwd>
#include <string>

namespace converter {

class Question {
 public:
  Question(bool windows, std::istream& in, std::ostream& out);

  // Console: prints `text` and " (Si/No)?" and reads answers until one is
  // "S"/"SI" (yes) or "N"/"NO" (no), in any case. The end of the input
  // counts as no: nobody is there to say yes. Window: `text` and "?".
  bool Ask(const std::string& text);

 private:
  bool AskOnConsole(const std::string& text);

  bool windows_;
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace converter
