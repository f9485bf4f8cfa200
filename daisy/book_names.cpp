/*
 * NombreDeCarpeta rewrites a title byte by byte into a folder name, and TituloCorto builds the
 * short title from that name, counting only UTF-8 lead bytes so no character is cut.
 */
#include "daisy/book_names.h"

#include "daisy/title.h"

namespace daisy {
namespace {

bool Refused(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '*' || c == '?' || c == '"' || c == '<' ||
         c == '>' || c == '|';
}

}  // namespace

std::string NombreDeCarpeta(std::string_view title) {
  std::string name;
  bool blank = false;
  for (const char ch : title) {
    char c = ch == ':' ? ',' : ch;
    if (c == ' ' || Refused(static_cast<unsigned char>(c))) {
      // A blank is only remembered once something has been written, and only written before the
      // next kept byte, so "  a  b  " becomes "a b".
      blank = !name.empty();
      continue;
    }
    if (blank) name += ' ';
    blank = false;
    name += c;
  }
  if (name.empty() || name == "." || name == "..") return kTituloDesconocido;
  return name;
}

std::string TituloCorto(std::string_view title) {
  std::string shortened;
  int characters = 0;
  for (const char c : NombreDeCarpeta(title)) {
    if (c == ' ') continue;
    // Bytes 10xxxxxx continue a character and are not counted; the cut comes at a lead byte, so
    // "Ñ" and "ú" in "Ñandúárb" count once each.
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (!continuation && characters == 8) break;
    if (!continuation) ++characters;
    shortened += c;
  }
  return shortened;
}

}  // namespace daisy
