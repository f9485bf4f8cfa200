/*
 * Decodes the text in one pass. Escape forms become one positioned character each, and each
 * unescaped backquote ends the current run: ReadAnnotation parses the annotation into that run and
 * a new run begins. Plain bytes keep their own position. The implied blank is counted at the end,
 * so `count` and the last run's `end` agree with the library's numbering.
 */
#include "engines/common/input_text.h"

namespace engines {
namespace {

// Length and meaning of an escape form starting at text[0] (a backslash).
size_t ReadEscape(std::string_view text, char& meaning) {
  // The longest forms are tried first, so four backslashes make one backslash rather than two
  // pairs, and "\\^" makes a caret rather than a backslash followed by "^".
  if (text.substr(0, 4) == "\\\\\\\\") {
    meaning = '\\';
    return 4;
  }
  if (text.substr(0, 3) == "\\\\^") {
    meaning = '^';
    return 3;
  }
  if (text.size() >= 2) {
    meaning = text[1];
    return 2;
  }
  meaning = 0;  // a lone backslash at the end stands for nothing
  return 1;
}

}  // namespace

DecodedInput DecodeInput(std::string_view text, uint32_t start) {
  DecodedInput out;
  out.runs.emplace_back();
  uint32_t position = start;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\') {
      char meaning;
      i += ReadEscape(text.substr(i), meaning);
      // A lone trailing backslash adds no character, but the position still advances by one.
      if (meaning != 0) out.runs.back().text.push_back({meaning, position});
      ++position;
    } else if (c == '`') {
      InputRun& run = out.runs.back();
      const size_t length = ReadAnnotation(text.substr(i), run.annotation);
      run.has_annotation = true;
      i += length;
      // An annotation's backquote, code and number all count as input characters: "Uno `vs80"
      // starting at 10 gives a run end of 19.
      position += static_cast<uint32_t>(length);
      run.end = position;
      out.runs.emplace_back();
    } else {
      out.runs.back().text.push_back({c, position++});
      ++i;
    }
  }
  // For "Hola mundo" starting at 7, ten bytes plus the implied blank give count 11 and end 18;
  // "Hola " gets no extra blank.
  if (text.empty() || text.back() != ' ') ++position;
  out.runs.back().end = position;
  out.count = position - start;
  return out;
}

}  // namespace engines
