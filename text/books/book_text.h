// What the readers of zip-packed books share: the parsed XML of a part, and
// the Windows-1252 text being written, with line rules common to all of
// them (block ends end lines with CR LF, no empty lines, runs of blanks are
// one blank, characters beyond the code page their closest letter or a
// blank).
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

namespace text::books {

// What each reader answers. `error` is empty on success; on failure the
// text is empty.
struct LibroLeido {
  std::string texto;   // Windows-1252, CR LF line ends
  std::string titulo;  // UTF-8, may be empty
  std::string error;
};

struct XmlDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;

// Parses an XML part with the network and entity loading off and no DTD
// read. `html` falls back to the HTML parser when the XML parser gives up
// (pages that are not well-formed XHTML). Null when nothing could be read.
XmlDoc ParseXml(std::string_view datos, bool html = false);

// The attribute of `nodo` with local name `nombre` (any namespace), or empty.
std::string Atributo(const xmlNode* nodo, const char* nombre);
bool Es(const xmlNode* nodo, const char* nombre);
// The text of `nodo`'s descendants, unformatted.
std::string TextoDe(const xmlNode* nodo);
// The first element under `nodo` (itself included) of local name `nombre`.
const xmlNode* Buscar(const xmlNode* nodo, const char* nombre, int profundidad = 0);

// Walks deeper than this are cut: the parser limits nesting too, this keeps
// the readers' own recursion bounded whatever parser fed them.
inline constexpr int kMaxDepth = 400;

class TextoAnsi {
 public:
  void Texto(std::string_view utf8);  // white space collapses to one blank
  void Blancos(int n);                // blanks that stay
  void Tab();
  void FinDeLinea();  // ends the current line, if it holds anything
  bool LineaVacia() const { return out_.size() == inicio_; }
  std::string Tomar();

 private:
  void Recortar();
  std::string out_;
  size_t inicio_ = 0;
  bool blanco_ = false;
};

}  // namespace text::books
