#include "text/ansi/doc_a_txt.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "text/ansi/word_binary.h"

// The reader walks the document backwards, once. Everything before the walk
// position is still the document as read, so a search backwards (for a
// field start) reads the original bytes; everything behind it is kept on a
// stack, last byte at the bottom, and cuts and removals pop or drop it.
namespace text::ansi {
namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr size_t kTextStartsBeyond = 512;
constexpr char kFieldStart = 0x13;
constexpr char kFieldSeparator = 0x14;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsFieldControl(char c) { return Byte(c) >= 0x0E && Byte(c) <= 0x1F; }

// Where the text starts: the first " el ", " la " or " the " beyond the
// first 512 bytes, tried in that order; kNone when none is.
size_t TextStart(std::string_view document) {
  const std::string lower = platform::LowerAnsi(document);
  for (const char* word : {" el ", " la ", " the "}) {
    const size_t at = lower.find(word);
    if (at != std::string::npos && at >= kTextStartsBeyond) return at;
  }
  return kNone;
}

// For each position, the nearest earlier field start (kNone: none).
std::vector<size_t> PreviousFieldStarts(std::string_view t) {
  std::vector<size_t> previous(t.size() + 1, kNone);
  for (size_t i = 1; i <= t.size(); ++i) previous[i] = t[i - 1] == kFieldStart ? i - 1 : previous[i - 1];
  return previous;
}

class BackwardWalk {
 public:
  explicit BackwardWalk(std::string_view t) : t_(t), previous_start_(PreviousFieldStarts(t)) {
    first_start_ = t.find(kFieldStart);
    i_ = static_cast<long>(t.size()) - 1;
    KeepTwoBehind();
  }

  std::string Run() {
    while (i_ >= 1) Step();
    std::string out(t_.substr(0, static_cast<size_t>(i_ + 1)));
    out.append(behind_.rbegin(), behind_.rend());
    return out;
  }

 private:
  char Behind(size_t k) const { return behind_[behind_.size() - 1 - k]; }  // T[i + 1 + k]

  // The walk starts at the third-last byte and, after a removal, goes on
  // before it but never beyond the (new) third-last byte.
  void KeepTwoBehind() {
    while (behind_.size() < 2 && i_ >= 0) behind_.push_back(t_[static_cast<size_t>(i_--)]);
  }

  void Step() {
    const size_t i = static_cast<size_t>(i_);
    const char c = t_[i];
    if (c == 0x01 && Behind(0) == kFieldSeparator) {
      FieldSeparator(i);
    } else if (c == 0 && Byte(t_[i - 1]) >= 0x0D && Byte(Behind(0)) >= 0x0D) {
      --i_;
    } else if (c == 'P' && PageField(i)) {
      // cut done
    } else {
      behind_.push_back(c);
      --i_;
    }
    KeepTwoBehind();
  }

  // 01 14: the control bytes after a number that follows go, and so does the
  // field's code from its start through the pair.
  void FieldSeparator(size_t i) {
    const size_t top = behind_.size() - 1;
    if (top >= 1 && IsDigit(behind_[top - 1])) {
      size_t digits_end = top - 1;  // walks down the stack over the digits
      while (digits_end != kNone && IsDigit(behind_[digits_end])) --digits_end;
      size_t controls_end = digits_end;
      while (controls_end != kNone && IsFieldControl(behind_[controls_end])) --controls_end;
      behind_.erase(behind_.begin() + static_cast<long>(controls_end + 1),
                    behind_.begin() + static_cast<long>(digits_end + 1));
    }
    const size_t start = previous_start_[i];
    if (start == kNone) {
      behind_.push_back(t_[i]);
      --i_;
      return;
    }
    behind_.pop_back();  // the separator
    i_ = static_cast<long>(start) - 1;
  }

  // A "PÁGINA " or "PAGE " field after a field start: the text is cut at
  // that start, page headers follow there.
  bool PageField(size_t i) {
    if (i < 10 || behind_.size() < 8 || first_start_ == std::string_view::npos || first_start_ >= i) return false;
    auto follows = [&](std::string_view rest) {
      for (size_t k = 0; k < rest.size(); ++k)
        if (Behind(k) != rest[k]) return false;
      return true;
    };
    if (!follows("\xC1GINA ") && !follows("AGE ")) return false;
    size_t j = i;
    while (j > 0 && t_[j - 1] == ' ') --j;
    if (j == 0 || t_[j - 1] != kFieldStart) return false;
    behind_.clear();
    i_ = static_cast<long>(j) - 2;
    return true;
  }

  std::string_view t_;
  std::vector<size_t> previous_start_;
  size_t first_start_;
  long i_;
  std::vector<char> behind_;
};

// Cuts at the first CR + 0 beyond the first 512 bytes, then drops the 0
// bytes when the first lies beyond them.
void CutAtEnd(std::string& t) {
  const size_t end = t.find(std::string_view("\r\0", 2));
  if (end != std::string::npos && end >= kTextStartsBeyond) t.erase(end);
  const size_t zero = t.find('\0');
  if (zero != std::string::npos && zero >= kTextStartsBeyond) std::erase(t, '\0');
}

bool BecomesBlank(char c) {
  const unsigned char b = Byte(c);
  return (b >= 0x01 && b <= 0x08) || b == 0x0B || b == 0x0C || (b >= 0x0E && b <= 0x1F);
}

}  // namespace

std::string LeerDocDirecto(std::string_view documento, std::string_view ruta) {
  if (auto text = TextoDeWordBinario(documento)) return std::move(*text);
  return LeerDocPorPalabras(documento, ruta);
}

std::string LeerDocPorPalabras(std::string_view documento, std::string_view ruta) {
  const size_t start = TextStart(documento);
  if (start == kNone) return "ORBALINE no pudo extraer texto de " + std::string(ruta) + ".";
  size_t zero = kNone;
  for (size_t i = start; i >= 7 && i != kNone; --i) {
    if (documento[i] == 0) {
      zero = i;
      break;
    }
  }
  if (zero == kNone) return std::string(documento);
  std::string t = BackwardWalk(documento.substr(zero + 1)).Run();
  CutAtEnd(t);
  return t;
}

std::string LimpiarTextoDoc(std::string_view texto) {
  std::string t(texto);
  const std::vector<size_t> previous_start = PreviousFieldStarts(t);
  std::string reversed;
  reversed.reserve(t.size() + t.size() / 16);
  long i = static_cast<long>(t.size()) - 1;
  size_t start = t.empty() ? kNone : previous_start[t.size() - 1];  // nearest field start before i
  while (i >= 1) {
    const size_t at = static_cast<size_t>(i);
    while (start != kNone && (start >= at || t[start] != kFieldStart)) start = previous_start[start];
    char& c = t[at];
    if (c == kFieldSeparator && start != kNone && at - start > 2) {
      if (t[start + 1] == ' ') {  // a field code: it goes, its result stays
        i = static_cast<long>(start) - 1;
        continue;
      }
      t[start] = ' ';
    } else if (c == '\t') {
      c = ' ';
    } else if (c == 0x1E) {
      c = '-';
    } else if (BecomesBlank(c)) {
      c = ' ';
    }
    reversed += c;
    --i;
  }
  std::string kept(t.substr(0, static_cast<size_t>(i + 1)));
  kept.append(reversed.rbegin(), reversed.rend());
  size_t from = 0;
  while (kept.size() - from > 2 && Byte(kept[from]) < 32) ++from;
  size_t to = kept.size();
  while (to - from > 2 && Byte(kept[to - 1]) >= 0x01 && Byte(kept[to - 1]) <= 0x1F) --to;
  std::string out;
  out.reserve(to - from + (to - from) / 32 + 1);
  for (size_t k = from; k < to; ++k) {
    out += kept[k];
    if (kept[k] == '\r' && (k + 1 == to || kept[k + 1] != '\n')) out += '\n';
  }
  out += '\r';
  return out;
}

std::string DocATxtDirecto(std::string_view documento, std::string_view ruta) {
  return LimpiarTextoDoc(LeerDocDirecto(documento, ruta));
}

}  // namespace text::ansi
