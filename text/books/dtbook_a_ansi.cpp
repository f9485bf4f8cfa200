/*
 * Turns DTBook XML into Windows-1252 text. The root must be dtbook. The title comes from the
 * head's dc:Title meta, and the text comes from a walk of the book element through TextoAnsi.
 * Headings and block elements sit on their own lines, table cells end with a TAB, inline elements
 * are kept apart by a blank, images and head are dropped, and math uses its alttext when present.
 */
#include "text/books/dtbook_a_ansi.h"

#include <cstring>

namespace text::books {
namespace {

bool Titular(const xmlNode* n) {
  for (const char* name : {"h1", "h2", "h3", "h4", "h5", "h6", "hd", "levelhd", "doctitle", "docauthor"})
    if (Es(n, name)) return true;
  return false;
}

bool Bloque(const xmlNode* n) {
  for (const char* name : {"p", "li", "dt", "dd", "line", "pagenum", "tr", "caption", "blockquote", "div",
                           "address", "author", "byline", "dateline", "epigraph", "note", "annotation",
                           "sidebar", "prodnote", "poem", "linegroup", "list", "table", "level", "level1",
                           "level2", "level3", "level4", "level5", "level6", "imggroup"})
    if (Es(n, name)) return true;
  return false;
}

void Recorrer(const xmlNode* nodo, TextoAnsi& out, int profundidad);

void Uno(const xmlNode* n, TextoAnsi& out, int profundidad) {
  if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
    if (n->content) out.Texto(reinterpret_cast<const char*>(n->content));
    return;
  }
  if (n->type != XML_ELEMENT_NODE || Es(n, "img") || Es(n, "head")) return;
  // The blanks on each side keep the formula apart from the words around it. Without alttext, the
  // formula's own text is read instead.
  if (Es(n, "math")) {
    const std::string dicho = Atributo(n, "alttext");
    out.Texto(" ");
    if (!dicho.empty()) out.Texto(dicho);
    else Recorrer(n, out, profundidad + 1);
    out.Texto(" ");
    return;
  }
  // The row is a block, so its line end trims the last cell's TAB.
  if (Es(n, "td") || Es(n, "th")) {
    Recorrer(n, out, profundidad + 1);
    out.Tab();
    return;
  }
  const bool bloque = Titular(n) || Bloque(n);
  if (bloque) out.FinDeLinea();
  Recorrer(n, out, profundidad + 1);
  if (bloque) out.FinDeLinea();
  // This only marks a pending blank, so nothing is written unless a letter follows. For example,
  // "<em>a</em>b" gives "a b".
  if (!bloque) out.Texto(" ");  // words of neighbouring inline elements stay apart
}

void Recorrer(const xmlNode* nodo, TextoAnsi& out, int profundidad) {
  if (profundidad > kMaxDepth) return;
  for (const xmlNode* n = nodo->children; n; n = n->next) Uno(n, out, profundidad);
}

}  // namespace

LibroLeido DtbookAAnsi(std::string_view bytes) {
  LibroLeido libro;
  const XmlDoc doc = ParseXml(bytes);
  const xmlNode* raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (!raiz || !Es(raiz, "dtbook")) {
    libro.error = "Error: el texto del libro DAISY no se puede leer";
    return libro;
  }
  // The loop runs at most once, over the children of the first head. The name is compared without
  // regard to case, and a later matching meta overwrites an earlier one.
  for (const xmlNode* n = Buscar(raiz, "head"); n; n = nullptr)
    for (const xmlNode* m = n->children; m; m = m->next)
      if (Es(m, "meta") && strcasecmp(Atributo(m, "name").c_str(), "dc:Title") == 0) libro.titulo = Atributo(m, "content");
  TextoAnsi out;
  // A document without a book element gives empty text and no error.
  if (const xmlNode* book = Buscar(raiz, "book")) Recorrer(book, out, 0);
  libro.texto = out.Tomar();
  return libro;
}

}  // namespace text::books
