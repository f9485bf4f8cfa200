#include "text/books/epub_a_ansi.h"

#include <map>
#include <vector>

#include "text/books/zip_container.h"

namespace text::books {
namespace {

bool Omitido(const xmlNode* n) {
  for (const char* nombre : {"head", "script", "style", "rt", "rp", "template"}) {
    if (Es(n, nombre)) return true;
  }
  return false;
}

bool Bloque(const xmlNode* n) {
  for (const char* nombre : {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "ul", "ol", "dl", "dt", "dd",
                             "blockquote", "pre", "section", "article", "aside", "header", "footer", "nav", "figure",
                             "figcaption", "table", "tr", "caption", "hr", "address", "main", "body", "hgroup",
                             "details", "summary", "center"}) {
    if (Es(n, nombre)) return true;
  }
  return false;
}

void Recorrer(const xmlNode* nodo, TextoAnsi& out, int profundidad);

void Uno(const xmlNode* n, TextoAnsi& out, int profundidad) {
  if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
    if (n->content) out.Texto(reinterpret_cast<const char*>(n->content));
    return;
  }
  if (n->type != XML_ELEMENT_NODE || Omitido(n)) return;
  if (Es(n, "br")) {
    out.FinDeLinea();
    return;
  }
  // Text drawn on a page picture: each positioned span starts a line.
  if (Es(n, "tspan") && !Atributo(n, "y").empty()) out.FinDeLinea();
  const bool bloque = Bloque(n) || Es(n, "text");
  if (bloque) out.FinDeLinea();
  Recorrer(n, out, profundidad + 1);
  if (Es(n, "td") || Es(n, "th")) out.Tab();
  if (bloque) out.FinDeLinea();
}

void Recorrer(const xmlNode* nodo, TextoAnsi& out, int profundidad) {
  if (profundidad > kMaxDepth) return;
  for (const xmlNode* n = nodo->children; n; n = n->next) Uno(n, out, profundidad);
}

}  // namespace

LibroLeido EpubAAnsi(std::string_view contenedor) {
  LibroLeido libro;
  ZipContainer zip(contenedor);
  if (!zip.Abierto()) {
    libro.error = "el contenedor está dañado o no es un libro EPUB";
    return libro;
  }
  std::string datos;
  if (!zip.Leer("META-INF/container.xml", datos, libro.error)) return libro;
  XmlDoc contenedor_xml = ParseXml(datos);
  const xmlNode* raiz = contenedor_xml ? Buscar(xmlDocGetRootElement(contenedor_xml.get()), "rootfile") : nullptr;
  const std::string opf = raiz ? ResolverEntrada("", Atributo(raiz, "full-path")) : std::string();
  if (opf.empty()) {
    libro.error = "el libro no nombra su documento de paquete";
    return libro;
  }
  if (!zip.Leer(opf, datos, libro.error)) return libro;
  XmlDoc paquete = ParseXml(datos);
  if (!paquete) {
    libro.error = "el documento de paquete está dañado";
    return libro;
  }
  const xmlNode* raiz_opf = xmlDocGetRootElement(paquete.get());
  if (const xmlNode* metadatos = Buscar(raiz_opf, "metadata")) {
    if (const xmlNode* titulo = Buscar(metadatos, "title")) libro.titulo = TextoDe(titulo);
  }
  std::map<std::string, std::string> manifiesto;
  if (const xmlNode* m = Buscar(raiz_opf, "manifest")) {
    for (const xmlNode* n = m->children; n; n = n->next) {
      if (Es(n, "item")) manifiesto[Atributo(n, "id")] = Atributo(n, "href");
    }
  }
  std::vector<std::string> lineales, aparte;
  if (const xmlNode* s = Buscar(raiz_opf, "spine")) {
    for (const xmlNode* n = s->children; n; n = n->next) {
      if (!Es(n, "itemref")) continue;
      const auto item = manifiesto.find(Atributo(n, "idref"));
      if (item == manifiesto.end()) continue;  // a spine item the manifest lacks
      (Atributo(n, "linear") == "no" ? aparte : lineales).push_back(item->second);
    }
  }
  lineales.insert(lineales.end(), aparte.begin(), aparte.end());
  TextoAnsi out;
  for (const std::string& href : lineales) {
    const std::string parte = ResolverEntrada(opf, href);
    std::string error;
    if (parte.empty() || !zip.Leer(parte, datos, error)) continue;  // missing documents are skipped
    XmlDoc pagina = ParseXml(datos, true);
    if (!pagina) continue;
    Uno(xmlDocGetRootElement(pagina.get()), out, 0);
    out.FinDeLinea();
  }
  libro.texto = out.Tomar();
  return libro;
}

}  // namespace text::books
