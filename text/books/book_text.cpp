/*
 * Parses book parts with libxml2 and writes Windows-1252 text through TextoAnsi. TextoAnsi keeps
 * three pieces of state: the text so far, where the current line starts, and whether a blank is
 * pending. Incoming white space only sets the pending flag, and a single blank is written just
 * before the next visible letter. Line ends are written only after a line that holds something, so
 * the output never has empty lines or blanks at the end of a line. The tree helpers walk children
 * recursively and stop at kMaxDepth.
 */
#include "text/books/book_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <cstdint>

#include "text/ansi/code_point.h"

namespace text::books {
namespace {

// Built once through the function-local static in ParseXml, so xmlInitParser runs before the first
// parse, and C++ makes that first construction thread-safe.
struct Inicio {
  Inicio() { xmlInitParser(); }
};

// One UTF-8 character at `i`, advancing it; 0xFFFD for a bad sequence.
uint32_t Siguiente(std::string_view s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  // n is the number of continuation bytes. For example, 0xC3 gives 1, 0xE2 gives 2 and 0xF0 gives
  // 3. Leads from 0x80 to 0xC1 give -1. A byte of 0xF5 or more first gets n = 2 from the 0xE0
  // test, and the next line refuses it.
  int n = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
  if (n < 0 || c >= 0xF5) return 0xFFFD;
  // 0x3F >> n keeps the lead's payload bits: 0x1F, 0x0F or 0x07. For C3 A9, cp starts as 0x03 and
  // becomes (0x03 << 6) | 0x29 = 0xE9.
  uint32_t cp = c & (0x3F >> n);
  for (int k = 0; k < n; ++k) {
    // The offending byte is not consumed, so the next call reads it again as a new lead.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

bool EsBlanco(uint32_t cp) {
  return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\f' || cp == 0xA0 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0x2028 || cp == 0x2029;
}

}  // namespace

XmlDoc ParseXml(std::string_view datos, bool html) {
  static Inicio inicio;
  // xmlReadMemory takes an int length, so larger inputs come back as null.
  if (datos.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  const int n = static_cast<int>(datos.size());
  XmlDoc doc(xmlReadMemory(datos.data(), n, nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA));
  if (!doc && html) {
    doc.reset(htmlReadMemory(datos.data(), n, nullptr, "UTF-8",
                             HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER));
  }
  // Callers such as Destinos and Notas dereference the root without checking, so a document
  // without a root element counts as unreadable.
  if (doc && !xmlDocGetRootElement(doc.get())) doc.reset();
  return doc;
}

// libxml stores names without their prefix, so this match ignores namespaces. The value joins all
// of the attribute's text children.
std::string Atributo(const xmlNode* nodo, const char* nombre) {
  for (const xmlAttr* a = nodo->properties; a; a = a->next) {
    if (xmlStrEqual(a->name, reinterpret_cast<const xmlChar*>(nombre))) {
      std::string valor;
      for (const xmlNode* t = a->children; t; t = t->next) {
        if (t->content) valor += reinterpret_cast<const char*>(t->content);
      }
      return valor;
    }
  }
  return {};
}

bool Es(const xmlNode* nodo, const char* nombre) {
  // The comparison ignores case, and only element nodes can match.
  return nodo->type == XML_ELEMENT_NODE && xmlStrcasecmp(nodo->name, reinterpret_cast<const xmlChar*>(nombre)) == 0;
}

namespace {
// Depth-first in document order, taking only text and CDATA. Subtrees deeper than kMaxDepth are
// dropped without notice.
void Juntar(const xmlNode* nodo, std::string& out, int profundidad) {
  if (profundidad > kMaxDepth) return;
  for (const xmlNode* n = nodo->children; n; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      if (n->content) out += reinterpret_cast<const char*>(n->content);
    } else if (n->type == XML_ELEMENT_NODE) {
      Juntar(n, out, profundidad + 1);
    }
  }
}
}  // namespace

std::string TextoDe(const xmlNode* nodo) {
  std::string out;
  Juntar(nodo, out, 0);
  return out;
}

// Pre-order search: the first match in document order wins.
const xmlNode* Buscar(const xmlNode* nodo, const char* nombre, int profundidad) {
  if (!nodo || profundidad > kMaxDepth) return nullptr;
  if (Es(nodo, nombre)) return nodo;
  for (const xmlNode* n = nodo->children; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (const xmlNode* hallado = Buscar(n, nombre, profundidad + 1)) return hallado;
  }
  return nullptr;
}

void TextoAnsi::Texto(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    const uint32_t cp = Siguiente(utf8, i);
    // Blanks are never written here. They only mark that one blank may come before the next
    // letter.
    if (EsBlanco(cp)) {
      blanco_ = true;
      continue;
    }
    std::string letra;
    ansi::AppendAnsi(letra, cp);
    if (letra.empty()) continue;  // zero-width
    // A character the code page cannot hold comes back as "?". It then acts as a blank, so "a?b"
    // in UTF-8 with such a character in the middle becomes "a b".
    if (letra == "?" && cp != '?') {
      blanco_ = true;  // nothing in the code page stands for it
      continue;
    }
    // No blank is written at the start of a line, or after a blank or TAB written by Blancos or
    // Tab.
    if (blanco_ && !LineaVacia() && out_.back() != ' ' && out_.back() != '\t') out_ += ' ';
    blanco_ = false;
    out_ += letra;
  }
}

void TextoAnsi::Blancos(int n) {
  // Clamped to the range 0 to 1000. Clearing the pending blank stops another blank from following
  // these.
  if (n > 1000) n = 1000;
  out_.append(static_cast<size_t>(n > 0 ? n : 0), ' ');
  blanco_ = false;
}

void TextoAnsi::Tab() {
  out_ += '\t';
  blanco_ = false;
}

// Trims only back to inicio_, so earlier lines and their CR LF stay untouched.
void TextoAnsi::Recortar() {
  while (out_.size() > inicio_ && (out_.back() == ' ' || out_.back() == '\t')) out_.pop_back();
}

void TextoAnsi::FinDeLinea() {
  Recortar();
  blanco_ = false;
  // A second call in a row finds the line empty and writes nothing. This is how the readers end
  // blocks freely without producing empty lines.
  if (LineaVacia()) return;
  out_ += "\r\n";
  inicio_ = out_.size();
}

std::string TextoAnsi::Tomar() {
  FinDeLinea();
  // The moved-from string is cleared and the line start reset, so the object can be used again
  // from a clean state.
  std::string out = std::move(out_);
  out_.clear();
  inicio_ = 0;
  return out;
}

}  // namespace text::books
