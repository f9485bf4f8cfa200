#include "text/ansi/braille_a_ansi.h"

#include <vector>

#include "text/braille_line.h"

namespace text::ansi {
namespace {

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The file's lines: a CR, a CR LF pair or a lone LF ends a line. Nothing
// after the last line end is a further line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

bool At(std::string_view s, size_t at, std::string_view part) { return at <= s.size() && s.substr(at).starts_with(part); }

// "Fin del volumen", "Fin ... de la obra" and an "Índice" heading mark the
// end of the book's own text.
bool IsEndMarker(std::string_view line) {
  if (At(line, 2, "Fin ") && (At(line, 6, "del volumen") || line.find("de la obra", 6) != std::string_view::npos))
    return true;
  return At(line, 2, "\xCDndice") && line.find_first_not_of(' ', 8) == std::string_view::npos;
}

class Joiner {
 public:
  // Prepares one line: the line end it keeps, runs on or rejoins.
  // The answer lasts until the next call.
  const std::string& Prepare(std::string_view raw) {
    std::string& line = line_;
    line.assign(raw);
    if (!line.empty()) line += " \r\n";
    if (join_) {
      line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
      join_ = false;
    }
    if (Contains(line, "{bibliogr[fic") || Contains(line, " #gh-#hd, #,")) bibliography_ = true;
    EndTheLine(line);
    if (bibliography_) {
      for (char& c : line) {
        if (c == '[') c = '(';
        if (c == ']') c = ')';
      }
    }
    return line;
  }

 private:
  void EndTheLine(std::string& line) {
    size_t last = line.size();
    while (last > 0 && (line[last - 1] == ' ' || Byte(line[last - 1]) <= 0x0D)) --last;
    if (last == 0) {
      if (line.ends_with("\r\n")) line.resize(line.size() - 2);
      return;
    }
    const size_t at = last - 1;
    const bool after_stop = at > 0 && line[at - 1] == '.';
    if (line[at] == '-' && !after_stop) {
      line.erase(at);  // a word split over two lines
      join_ = true;
    } else if (line[at] == '-' || line[at] == '.') {
      if (line.ends_with(" \r\n")) line.erase(line.size() - 3, 1);  // the break stays
    } else if (line.ends_with("\r\n")) {
      line.resize(line.size() - 2);  // runs on into the next line
    }
  }

  bool join_ = false;
  bool bibliography_ = false;
  std::string line_;  // kept for its capacity
};

// Runs of three blanks start a paragraph (two blanks of indent after a
// blank the line before left); blanks before a line end go.
std::string Finish(const std::string& o) {
  std::string out;
  out.reserve(o.size() + o.size() / 32);
  for (size_t i = 0; i < o.size();) {
    if (o[i] != ' ') {
      out += o[i++];
      continue;
    }
    size_t run = 0;
    while (i + run < o.size() && o[i + run] == ' ') ++run;
    i += run;
    if (run >= 3) {
      for (size_t k = 0; k + 2 < run; ++k) out += "\r\n";
      run = 2;
    }
    if (i + 1 < o.size() && o[i] == '\r' && o[i + 1] == '\n') continue;  // blanks before CR LF
    out.append(run, ' ');
  }
  return out;
}

}  // namespace

std::string BrailleAANSI(std::string_view braille) {
  Joiner joiner;
  std::string o;
  o.reserve(braille.size() + braille.size() / 8);
  int empty_lines = 0;
  int end_markers = 0;
  for (std::string_view raw : Lines(braille)) {
    if (raw.empty()) ++empty_lines;
    const std::string line = LineaBrailleATexto(joiner.Prepare(raw));
    if (end_markers < 2 && IsEndMarker(line)) ++end_markers;
    if (end_markers >= 2) break;
    if (line.starts_with("  ") && empty_lines >= 1) {
      o += "\r\n";
      empty_lines = 0;
    }
    o += line;
  }
  return Finish(o);
}

}  // namespace text::ansi
