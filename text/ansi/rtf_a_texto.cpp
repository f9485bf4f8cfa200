#include "text/ansi/rtf_a_texto.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "text/ansi/code_point.h"

// One pass over the document with a stack of group states: whether the group
// is left out (a destination that is not body text), whether its text is
// hidden, and how many fallback characters follow a "\u".
namespace text::ansi {
namespace {

struct Group {
  bool skip = false;
  bool hidden = false;
  int fallback = 1;  // \uc
};

// Destinations whose text is not body text.
const std::unordered_set<std::string>& LeftOut() {
  static const std::unordered_set<std::string> words = {
      "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "objdata", "header", "headerl",
      "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst",
      "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl", "xmlnstbl", "pgdsctbl",
      "themedata", "colorschememapping", "latentstyles", "datastore", "datafield", "nonesttables",
      "bkmkstart", "bkmkend", "annotation", "atnid", "atnauthor", "atndate", "atnref", "template",
      "txe", "xe", "tc", "private", "mmathPr", "fchars", "lchars", "pn", "pntxta", "pntxtb", "shp",
      "shpinst", "sp", "nonshppict", "shppict", "userprops", "docvar", "ftnsep", "ftnsepc",
      "aftnsep", "aftnsepc", "ftncn", "aftncn", "generator", "blipuid", "wgrffmtfilter"};
  return words;
}

// Windows-1252 bytes of the bytes 0x80..0xFF of another code page.
std::array<char, 128> HighBytesOf(int code_page) {
  std::array<char, 128> table;
  for (int b = 0; b < 128; ++b) table[b] = static_cast<char>(0x80 + b);
  // An identity table for 1252, for no code page, and when iconv cannot open the page, so bytes
  // pass through unchanged.
  if (code_page == 1252 || code_page <= 0) return table;
  const std::string name = code_page == 10000 ? "MACINTOSH" : "CP" + std::to_string(code_page);
  iconv_t cd = iconv_open("UTF-32LE", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return table;
  for (int b = 0; b < 128; ++b) {
    char in = static_cast<char>(0x80 + b);
    uint32_t cp = 0;
    char* in_ptr = &in;
    size_t in_left = 1;
    char* out_ptr = reinterpret_cast<char*>(&cp);
    size_t out_left = sizeof cp;
    // Resets the converter before each lone byte so that one failure leaves no state behind for
    // the next byte.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1)) {
      table[b] = '?';
      continue;
    }
    const int ansi = AnsiDeCodigo(cp);
    table[b] = ansi < 0 ? '?' : static_cast<char>(ansi);
  }
  iconv_close(cd);
  return table;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

class Reader {
 public:
  explicit Reader(std::string_view rtf) : rtf_(rtf) { high_ = HighBytesOf(1252); }

  std::string Run() {
    groups_.push_back(Group{});
    while (at_ < rtf_.size()) {
      const char c = rtf_[at_++];
      switch (c) {
        case '{':
          groups_.push_back(groups_.back());
          break;
        case '}':
          // The base group is never popped, so stray closing braces are harmless; any fallback
          // count still pending is dropped at a group end.
          if (groups_.size() > 1) groups_.pop_back();
          to_skip_ = 0;
          break;
        case '\\':
          Control();
          break;
        case '\r':
        case '\n':
        // Bare line ends and NULs in the source are not text; breaks come from \par and its kin.
        case '\0':
          break;
        case '\t':
          Emit('\t');
          break;
        default:
          Character(static_cast<unsigned char>(c) < 0x80 ? c : high_[static_cast<unsigned char>(c) - 0x80]);
          break;
      }
    }
    return std::move(out_);
  }

 private:
  Group& Current() { return groups_.back(); }

  void Emit(std::string_view text) {
    if (!Current().skip && !Current().hidden) out_ += text;
  }
  void Emit(char c) { Emit(std::string_view(&c, 1)); }

  // Text, unless it is the fallback of a "\u" already given.
  void Character(char c) {
    if (to_skip_ > 0) {
      --to_skip_;
      return;
    }
    Emit(c);
  }

  void Control() {
    if (at_ >= rtf_.size()) return;
    const char c = rtf_[at_];
    if (!IsLetter(c)) {
      ++at_;
      Symbol(c);
      return;
    }
    const size_t start = at_;
    while (at_ < rtf_.size() && IsLetter(rtf_[at_]) && at_ - start < 32) ++at_;
    const std::string word(rtf_.substr(start, at_ - start));
    bool has_number = false;
    bool negative = false;
    long number = 0;
    if (at_ < rtf_.size() && rtf_[at_] == '-') {
      negative = true;
      ++at_;
    }
    while (at_ < rtf_.size() && rtf_[at_] >= '0' && rtf_[at_] <= '9') {
      has_number = true;
      // Capped at 100,000,000 at each digit, so a long number cannot overflow.
      number = std::min(number * 10 + (rtf_[at_++] - '0'), 100'000'000L);
    }
    if (negative) number = -number;
    // One blank delimits the control word and is not text.
    if (at_ < rtf_.size() && rtf_[at_] == ' ') ++at_;
    Word(word, has_number, number);
  }

  void Symbol(char c) {
    switch (c) {
      case '\'': {
        const int high = at_ < rtf_.size() ? HexValue(rtf_[at_]) : -1;
        const int low = at_ + 1 < rtf_.size() ? HexValue(rtf_[at_ + 1]) : -1;
        // Without two hex digits only \' is consumed, and what follows is read as text.
        if (high < 0 || low < 0) return;
        at_ += 2;
        const int b = high * 16 + low;
        Character(b < 0x80 ? static_cast<char>(b) : high_[b - 0x80]);
        return;
      }
      case '*':
        star_ = true;
        return;
      case '\r':
      case '\n':
        // An escaped line end is a paragraph break unless it is one of the pending fallback
        // characters.
        if (!Skipping()) Emit("\r\n");
        return;
      case '~':
        return Character('\xA0');
      case '_':
        return Character('-');
      case '\\':
      case '{':
      case '}':
        return Character(c);
      default:  // \- optional hyphen, \: index entry, \| formula ...
        // Other control symbols emit nothing but still count as one fallback character.
        if (to_skip_ > 0) --to_skip_;
        return;
    }
  }

  bool Skipping() {
    if (to_skip_ > 0) {
      --to_skip_;
      return true;
    }
    return false;
  }

  void Word(const std::string& word, bool has_number, long number) {
    const bool starred = star_;
    star_ = false;
    if (word == "bin") {  // raw bytes follow
      // \bin skips exactly its count of bytes, bounded by the end; with no positive count nothing
      // is skipped.
      at_ += std::min<size_t>(has_number && number > 0 ? static_cast<size_t>(number) : 0, rtf_.size() - at_);
      return;
    }
    // Any \* destination other than nesttableprops leaves out the rest of its group, including
    // destinations this reader does not know.
    if (starred && word != "nesttableprops") {
      Current().skip = true;
      return;
    }
    if (LeftOut().contains(word)) {
      Current().skip = true;
      return;
    }
    // Handled before Skipping because Unicode resets the count itself; a negative N is a 16-bit
    // value written signed, so -3913 gives 61623.
    if (word == "u" && has_number) return Unicode(number < 0 ? number + 65536 : number);
    // A control word inside the fallback counts as one fallback character and does nothing else.
    if (Skipping()) return;
    if (word == "par" || word == "sect" || word == "row" || word == "nestrow" || word == "line" || word == "page") {
      Emit("\r\n");
    } else if (word == "tab" || word == "cell" || word == "nestcell") {
      Emit('\t');
    } else if (word == "uc") {
      Current().fallback = has_number ? static_cast<int>(std::clamp(number, 0L, 16L)) : 1;
    } else if (word == "v") {
      // \v and \v1 hide text, \v0 shows it again, and \plain also shows it.
      Current().hidden = !has_number || number != 0;
    } else if (word == "plain") {
      Current().hidden = false;
    } else if (word == "ansicpg" && has_number) {
      CodePage(static_cast<int>(number));
    } else if (word == "pc" || word == "pca" || word == "mac") {
      CodePage(word == "pc" ? 437 : word == "pca" ? 850 : 10000);
    } else if (const char* sign = Sign(word)) {
      Emit(sign);
    }
  }

  void CodePage(int code_page) {
    // The table is rebuilt only when the code page actually changes.
    if (code_page == code_page_) return;
    code_page_ = code_page;
    high_ = HighBytesOf(code_page);
  }

  static const char* Sign(const std::string& word) {
    if (word == "emdash") return "\x97";
    if (word == "endash") return "\x96";
    if (word == "lquote") return "\x91";
    if (word == "rquote") return "\x92";
    if (word == "ldblquote") return "\x93";
    if (word == "rdblquote") return "\x94";
    if (word == "bullet") return "\x95";
    if (word == "emspace" || word == "enspace" || word == "qmspace") return " ";
    return nullptr;
  }

  // A character by its code: its Windows-1252 form, and the fallback the
  // document gives after it is then skipped; with no such form, the
  // fallback is the text ('?' when there is none).
  void Unicode(long code) {
    to_skip_ = 0;
    const uint32_t cp = static_cast<uint32_t>(code);
    const int ansi = AnsiDeCodigo(cp);
    if (ansi >= 0) {
      Emit(static_cast<char>(ansi));
      to_skip_ = Current().fallback;
    } else if (const std::string_view spelt = LigaduraDeletreada(cp); !spelt.empty()) {
      Emit(spelt);
      to_skip_ = Current().fallback;
    } else if (Current().fallback == 0) {
      Emit('?');
    }
  }

  std::string_view rtf_;
  // Index of the next byte to read in rtf_.
  size_t at_ = 0;
  std::vector<Group> groups_;
  // Windows-1252 bytes for source bytes 0x80..0xFF under code_page_.
  std::array<char, 128> high_;
  int code_page_ = 1252;
  // Set by \* and read and cleared by the next control word.
  bool star_ = false;
  int to_skip_ = 0;
  std::string out_;
};

}  // namespace

std::string RtfATexto(std::string_view rtf) { return Reader(rtf).Run(); }

}  // namespace text::ansi
