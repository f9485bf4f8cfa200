/*
 * Pulls the text out of a Word document's raw bytes using byte patterns only. LeerDocPorPalabras
 * takes the first of " el ", " la ", " the " whose first case-folded hit lies at offset 512 or
 * later, and cuts everything up to the nearest NUL before that hit. It then walks the rest
 * backwards, stripping field marker runs, stray NULs and a page-number field, and finally cuts at
 * a late "\r\0" and drops late NULs. LimpiarTextoDoc is a separate pass that turns control bytes
 * into blanks or hyphens and line ends into CR LF.
 */
#include "text/ansi/literal/doc_literal.h"

#include <algorithm>

#include "platform/codepage.h"

namespace text::ansi::literal {
namespace {

unsigned char B(char c) { return static_cast<unsigned char>(c); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The walk goes on before a removal, never beyond the third-last byte.
long Clamp(long i, const std::string& t) { return std::min(i, static_cast<long>(t.size()) - 3); }

}  // namespace

std::string LeerDocPorPalabras(std::string_view documento, std::string_view ruta) {
  std::string t(documento);
  const std::string lower = platform::LowerAnsi(t);
  size_t start = std::string::npos;
  for (const char* word : {" el ", " la ", " the "}) {
    start = lower.find(word);
    // Only each word's first hit counts: if it lies before 512 the next word is tried, and with
    // none left the error text below is returned.
    if (start != std::string::npos && start >= 512) break;
    start = std::string::npos;
  }
  if (start == std::string::npos) return "ORBALINE no pudo extraer texto de " + std::string(ruta) + ".";
  long zero = -1;
  for (long i = static_cast<long>(start); i >= 7; --i) {
    if (t[i] == 0) {
      zero = i;
      break;
    }
  }
  // With no NUL between offset 7 and the hit, the text is returned untouched.
  if (zero < 0) return t;
  t.erase(0, zero + 1);

  long i = static_cast<long>(t.size()) - 3;
  while (i >= 1) {
    const char c = t[i];
    if (c == 0x01 && t[i + 1] == 0x14) {
      size_t q = i + 2;
      if (q < t.size() && Digit(t[q])) {
        while (q < t.size() && Digit(t[q])) ++q;
        while (q < t.size() && B(t[q]) >= 0x0E && B(t[q]) <= 0x1F) t.erase(q, 1);
      }
      // The run goes from the nearest 0x13 before the 0x01 through the 0x14 after it; e.g. a 0x13
      // at 40 and the 0x01 at 50 erases 12 bytes, 40..51.
      const size_t field = t.rfind('\x13', i - 1);
      if (field != std::string::npos) {
        t.erase(field, i + 2 - field);
        i = Clamp(static_cast<long>(field) - 1, t);
      } else {
        i = Clamp(i - 1, t);
      }
      continue;
    }
    if (c == 0 && B(t[i - 1]) >= 0x0D && B(t[i + 1]) >= 0x0D) {
      t.erase(i, 1);
      i = Clamp(i - 1, t);
      continue;
    }
    const size_t first_start = t.find('\x13');
    if (c == 'P' && i + 1 > 10 && t.size() - (i + 1) >= 8 && first_start != std::string::npos &&
        static_cast<long>(first_start) < i &&
        (t.compare(i, 7, "P\xC1GINA ") == 0 || t.compare(i, 5, "PAGE ") == 0)) {
      long j = i;
      while (j > 0 && t[j - 1] == ' ') --j;
      if (j > 0 && t[j - 1] == 0x13) {
        // Cuts from that 0x13 to the end, so nothing after a page marker preceded by a field start
        // survives.
        t.erase(j - 1);
        i = Clamp(j - 2, t);
        continue;
      }
    }
    i = Clamp(i - 1, t);
  }

  while (true) {
    const size_t cr = t.find(std::string_view("\r\0", 2));
    // Truncates at the first "\r\0" at offset 512 or later; a first one earlier than that stops
    // the loop and leaves later ones in place.
    if (cr == std::string::npos || cr + 1 <= 512) break;
    t.erase(cr);
  }
  while (true) {
    const size_t z = t.find('\0');
    if (z == std::string::npos || z + 1 <= 512) break;
    t.erase(z, 1);
  }
  return t;
}

std::string LimpiarTextoDoc(std::string_view texto) {
  std::string t(texto);
  for (long i = static_cast<long>(t.size()) - 1; i >= 1; --i) {
    const unsigned char c = B(t[i]);
    const size_t field = t.rfind('\x13', i - 1);
    // A 0x14 more than two bytes after the last 0x13 before it: with a blank right after the 0x13
    // the whole span goes, otherwise only the 0x13 becomes a blank.
    if (c == 0x14 && field != std::string::npos && i - static_cast<long>(field) > 2) {
      if (t[field + 1] == ' ') {
        t.erase(field, i - field + 1);
        i = static_cast<long>(field);
      } else {
        t[field] = ' ';
      }
    } else if (c == '\t') {
      t[i] = ' ';
    } else if (c == 0x1E) {
      t[i] = '-';
    } else if ((c >= 0x01 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F)) {
      t[i] = ' ';
    }
  }
  while (t.size() > 2 && B(t[0]) < 32) t.erase(0, 1);
  while (t.size() > 2 && B(t.back()) >= 0x01 && B(t.back()) <= 0x1F) t.pop_back();
  t += '\r';
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == '\r' && t[i + 1] != '\n') t.insert(i + 1, 1, '\n');
  return t;
}

}  // namespace text::ansi::literal
