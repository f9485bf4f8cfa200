/*
 * Produces the texts that project files and book files are built from. It formats times, finds and
 * reads the "[n]" keys, fills the entry and clip templates, and classifies lines by kind. Typed
 * text is turned into Windows-1252 book text. Line splitting reads CR LF or LF and joins with CR
 * LF.
 */
#include "app/daisy/crear/plantillas.h"

#include <cstdio>

#include "platform/codepage.h"

namespace app::crear {

std::string TextoTiempo(long long ms) {
  if (ms < 0) ms = 0;
  std::string digitos = std::to_string(ms);
  // Padding to at least four digits leaves a whole part before the dot: 5 -> "0005" -> "0.005",
  // 83250 -> "83.250".
  if (digitos.size() < 4) digitos.insert(0, 4 - digitos.size(), '0');
  digitos.insert(digitos.size() - 3, ".");
  return digitos;
}

std::string TextoHoras(long long ms) {
  if (ms < 0) ms = 0;
  // Seconds are cut, not rounded: 3723999 -> 3723 s -> 01:02:03.
  const long long s = ms / 1000;
  char texto[32];
  std::snprintf(texto, sizeof texto, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return texto;
}

std::string ClaveLibre(std::string_view ncc_obj) {
  // The key is searched for as plain text, so "[11]" does not hide "[1]". A freed lower number is
  // reused before higher ones, and "" comes back after 32767 tries.
  for (int n = 0; n < 32767; ++n) {
    const std::string clave = "[" + std::to_string(n) + "]";
    if (ncc_obj.find(clave) == std::string_view::npos) return clave;
  }
  return {};
}

std::string ClaveDeLinea(std::string_view linea) {
  if (linea.size() < 3 || linea[0] != '[') return {};
  size_t i = 1;
  while (i < linea.size() && i < 7 && linea[i] >= '0' && linea[i] <= '9') ++i;
  if (i == 1 || i >= linea.size() || linea[i] != ']') return {};
  return std::string(linea.substr(0, i + 1));
}

std::string PlantillaEntrada(TipoEntrada tipo, int nivel, std::string_view smil, std::string_view txt) {
  const std::string s(smil), t(txt);
  switch (tipo) {
    case TipoEntrada::kPagina:
      return "<span class=\"page-normal\" id=\"%id%\"><a href=\"" + s + "#%id%\">%numpag%</a></span>";
    case TipoEntrada::kParrafo: return "<p id=\"%id%\">" + t + "</p>";
    case TipoEntrada::kEncabezamiento: {
      // The level becomes one digit character, so level 2 gives "<h2 ... </h2>".
      const std::string d(1, static_cast<char>('0' + nivel));
      return "<h" + d + " id=\"%id%\"><a href=\"" + s + "#%id%\">" + t + "</a></h" + d + ">";
    }
  }
  return {};
}

std::string PlantillaClip(std::string_view archivo_sonido, std::string_view principio) {
  return "<audio src=\"" + std::string(archivo_sonido) + "\" clip-begin=\"npt=" + std::string(principio) +
         "s\" clip-end=\"npt=%final%s\" id=\"%id%\"/>";
}

bool TipoDeLinea(std::string_view linea, TipoEntrada& tipo, int& nivel) {
  const std::string clave = ClaveDeLinea(linea);
  // An empty key removes nothing, so lines with or without their key are both read.
  linea.remove_prefix(clave.size());
  nivel = 0;
  if (linea.starts_with("<span")) {
    tipo = TipoEntrada::kPagina;
    return true;
  }
  if (linea.starts_with("<p ")) {
    tipo = TipoEntrada::kParrafo;
    return true;
  }
  // Headings are recognized only for levels 1 to 6; nivel stays 0 for pages and paragraphs.
  if (linea.size() > 3 && linea[0] == '<' && linea[1] == 'h' && linea[2] >= '1' && linea[2] <= '6') {
    tipo = TipoEntrada::kEncabezamiento;
    nivel = linea[2] - '0';
    return true;
  }
  return false;
}

std::string NombreEntrada(TipoEntrada tipo, int nivel) {
  switch (tipo) {
    case TipoEntrada::kPagina: return "Página";
    case TipoEntrada::kParrafo: return "Párrafo";
    case TipoEntrada::kEncabezamiento: return "Encabezamiento " + std::to_string(nivel);
  }
  return {};
}

std::string EscaparXml(std::string_view texto) {
  std::string out;
  out.reserve(texto.size());
  for (char c : texto) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string TextoLibro(std::string_view utf8) {
  // Escaping first keeps the entities plain ASCII, so the byte walk below passes them through one
  // character at a time.
  const std::string escapado = EscaparXml(utf8);
  std::string out;
  size_t i = 0;
  while (i < escapado.size()) {
    const unsigned char c = static_cast<unsigned char>(escapado[i]);
    // The length of a UTF-8 sequence comes from its lead byte. A stray continuation byte, or a
    // sequence cut short at the end, is taken as a single byte.
    size_t largo = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + largo > escapado.size()) largo = 1;
    const std::string_view letra(escapado.data() + i, largo);
    i += largo;
    if (largo == 1) {
      out += platform::Utf8ToAnsi(letra);
      continue;
    }
    // The converter is given \x01 as its fallback, so a letter with no Windows-1252 form can be
    // told apart.
    const std::string ansi = platform::Utf8ToAnsi(letra, '\x01');
    if (ansi != "\x01") {
      out += ansi;
      continue;
    }
    // A letter Windows-1252 lacks: its code point as a numeric reference.
    uint32_t cp = largo == 2 ? (c & 0x1F) : largo == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < largo; ++k) cp = (cp << 6) | (static_cast<unsigned char>(letra[k]) & 0x3F);
    out += "&#" + std::to_string(cp) + ";";
  }
  return out;
}

namespace {

// Letter case of the presets: Windows-1252's own, over the converted text.
bool IgualSinMayusculas(std::string_view a_utf8, std::string_view b_utf8) {
  return platform::LowerAnsi(platform::Utf8ToAnsi(a_utf8)) == platform::LowerAnsi(platform::Utf8ToAnsi(b_utf8));
}

}  // namespace

std::string TextoCapitulo(int n) { return "Capítulo " + std::to_string(n); }

std::string TextoEntrada(std::string_view texto) {
  // A preset text, compared without case, is replaced by the middle dot, just as an empty one is.
  if (texto.empty() || IgualSinMayusculas(texto, "Siguiente número de página")) return "\xB7";
  const std::string_view prefijo = "Capítulo ";
  // "Capítulo " followed by only digits, or by "n" or "N", counts as the preset. "Capítulo tres"
  // is kept as typed, and "Capítulo " with nothing after it is not longer than the prefix, so it
  // is kept too.
  if (texto.size() > prefijo.size() && IgualSinMayusculas(texto.substr(0, prefijo.size()), prefijo)) {
    const std::string_view resto = texto.substr(prefijo.size());
    bool numero = true;
    for (char c : resto) numero = numero && c >= '0' && c <= '9';
    if (numero || resto == "n" || resto == "N") return "\xB7";
  }
  return TextoLibro(texto);
}

std::vector<std::string> Lineas(std::string_view texto) {
  std::vector<std::string> lineas;
  size_t i = 0;
  while (i < texto.size()) {
    // A final line without an LF is still kept; a trailing LF does not add an empty line, because
    // the loop stops at the end of the text.
    size_t fin = texto.find('\n', i);
    if (fin == std::string_view::npos) fin = texto.size();
    std::string_view linea = texto.substr(i, fin - i);
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    lineas.emplace_back(linea);
    i = fin + 1;
  }
  return lineas;
}

std::string UnirLineas(const std::vector<std::string>& lineas) {
  std::string texto;
  // Each line, the last included, ends with CR LF.
  for (const std::string& l : lineas) texto += l + "\r\n";
  return texto;
}

}  // namespace app::crear
