/*
 * Turns a file's bytes into editor text and back, and runs the rules that the viewer applies to
 * that text. Decodificar picks UTF-8 or the ANSI code page, records the first line-end style and
 * folds every break to a single '\n'; Codificar reverses this with the recorded encoding and
 * style, so a saved file keeps its form. Search, replace, the cursor percentage and paragraph
 * lookup all work on that folded text. The cursor percentage counts each break as two characters.
 * AnadirAResumen and GuardarBytes write the results to disk.
 */
#include "app/window/visor_texto.h"

#include <algorithm>
#include <cstdio>

#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/codepage.h"
#include "platform/file_tree.h"
#include "platform/paths.h"
#include "platform/read_at.h"
#include "text/file_kind.h"

namespace app::visor {
namespace {

// Letters, digits and underscore count as word characters.
bool EsPalabra(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

bool PalabraCompleta(const QString& texto, qsizetype en, qsizetype largo) {
  const bool antes = en > 0 && EsPalabra(texto[en - 1]);
  const bool despues = en + largo < texto.size() && EsPalabra(texto[en + largo]);
  return !antes && !despues;
}

// After a rejected hit the search resumes one character further, so a later overlapping candidate
// is still tried; returns -1 when none qualifies.
qsizetype SiguienteDesde(const QString& texto, const QString& que, qsizetype desde, const OpcionesBusqueda& o) {
  const Qt::CaseSensitivity cs = o.mayusculas ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (qsizetype p = texto.indexOf(que, desde, cs); p >= 0; p = texto.indexOf(que, p + 1, cs))
    if (!o.palabra_completa || PalabraCompleta(texto, p, que.size())) return p;
  return -1;
}

}  // namespace

TextoArchivo Decodificar(std::string_view bytes) {
  TextoArchivo r;
  std::string utf8;
  // Text holding UTF-8 multibyte sequences is kept as UTF-8; anything else is read through the
  // ANSI code page.
  if (text::EsUtf8Multibyte(bytes)) {
    r.codificacion = Codificacion::kUtf8;
    utf8.assign(bytes);
  } else {
    utf8 = platform::AnsiToUtf8(bytes);
  }
  // The style comes from the first break only: "a\r\nb\nc" records kCrLf. Text with no break
  // leaves `fin` at its default.
  const size_t fin = utf8.find_first_of("\r\n");
  if (fin != std::string::npos)
    r.fin = utf8[fin] == '\n' ? FinDeLinea::kLf : fin + 1 < utf8.size() && utf8[fin + 1] == '\n' ? FinDeLinea::kCrLf
                                                                                                   : FinDeLinea::kCr;
  std::string unido;
  unido.reserve(utf8.size());
  // Each CRLF and each lone CR becomes one '\n', so "a\r\r\nb" becomes "a\n\nb" and every editor
  // position counts a break as one character.
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r') {
      unido += '\n';
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else {
      unido += utf8[i];
    }
  }
  r.texto = QString::fromUtf8(unido.data(), static_cast<qsizetype>(unido.size()));
  return r;
}

// The text is encoded first (UTF-8 as is, or ANSI), and then each '\n' is expanded to the recorded
// break. The reserve adds room for one extra byte per 32 bytes.
std::string Codificar(const QString& texto, Codificacion codificacion, FinDeLinea fin) {
  const QByteArray utf8 = texto.toUtf8();
  const std::string_view v(utf8.constData(), static_cast<size_t>(utf8.size()));
  const std::string bytes = codificacion == Codificacion::kUtf8 ? std::string(v) : platform::Utf8ToAnsi(v);
  const char* salto = fin == FinDeLinea::kCrLf ? "\r\n" : fin == FinDeLinea::kLf ? "\n" : "\r";
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 32);
  for (char c : bytes) {
    if (c == '\n') {
      out += salto;
    } else {
      out += c;
    }
  }
  return out;
}

// "^p" stands for a line break in search and replace patterns, so "^p^p" matches a blank line.
QString ConFinesDeLinea(const QString& patron) {
  QString r = patron;
  return r.replace(QStringLiteral("^p"), QStringLiteral("\n"));
}

// Gives the position as if every break were CRLF: the position plus the '\n's before it. In
// "ab\ncd", position 4 becomes 5.
qsizetype PosicionCrLf(const QString& texto, qsizetype pos) {
  pos = std::clamp<qsizetype>(pos, 0, texto.size());
  return pos + QStringView(texto).first(pos).count(u'\n');
}

// On the CRLF scale, truncated. For "ab\ncd" the total is 6 and position 3 maps to 4, so 4*100/6
// gives 66. Empty text returns 0 before dividing.
int PorcentajeCursor(const QString& texto, qsizetype pos) {
  const qsizetype total = PosicionCrLf(texto, texto.size());
  if (total == 0) return 0;
  return static_cast<int>(PosicionCrLf(texto, pos) * 100 / total);
}

std::string CursorEn(int porcentaje) { return "Cursor en " + std::to_string(porcentaje) + "%"; }

// An empty pattern finds nothing. A search upward starts where a match would end at `desde`; after
// each rejected hit the loop steps one position back from it and searches again.
qsizetype Buscar(const QString& texto, const QString& que, qsizetype desde, const OpcionesBusqueda& o) {
  if (que.isEmpty()) return -1;
  desde = std::clamp<qsizetype>(desde, 0, texto.size());
  if (o.abajo) return SiguienteDesde(texto, que, desde, o);
  const Qt::CaseSensitivity cs = o.mayusculas ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (qsizetype p = desde - que.size(); p >= 0; --p) {
    p = texto.lastIndexOf(que, p, cs);
    if (p < 0) return -1;
    if (!o.palabra_completa || PalabraCompleta(texto, p, que.size())) return p;
  }
  return -1;
}

// Only the text from `desde` on is searched; what comes before it is copied as is. The search
// resumes after each inserted replacement, so replacements are never searched again. An empty
// pattern returns 0 and leaves the text unchanged.
int Reemplazar(QString& texto, const QString& que, const QString& por, qsizetype desde, const OpcionesBusqueda& o) {
  if (que.isEmpty()) return 0;
  QString out;
  out.reserve(texto.size());
  desde = std::clamp<qsizetype>(desde, 0, texto.size());
  out += QStringView(texto).first(desde);
  int n = 0;
  qsizetype p = desde;
  for (qsizetype q = SiguienteDesde(texto, que, p, o); q >= 0; q = SiguienteDesde(texto, que, p, o)) {
    out += QStringView(texto).sliced(p, q - p);
    out += por;
    p = q + que.size();
    ++n;
  }
  out += QStringView(texto).sliced(p);
  texto = out;
  return n;
}

std::string SeEfectuaron(int reemplazos) { return "Se efectuaron " + std::to_string(reemplazos) + " reemplazos"; }

// A caret on a break is between paragraphs, so nothing is returned. Otherwise the paragraph starts
// after the previous break and ends at the first ".\n" from there, with the period kept; failing
// that, at the next break or the end of the text.
std::optional<QString> ParrafoEn(const QString& texto, qsizetype pos) {
  if (pos >= 0 && pos < texto.size() && texto[pos] == u'\n') return std::nullopt;
  pos = std::clamp<qsizetype>(pos, 0, texto.size());
  const qsizetype inicio = pos == 0 ? 0 : texto.lastIndexOf(u'\n', pos - 1) + 1;
  qsizetype fin = texto.indexOf(QStringLiteral(".\n"), inicio);
  if (fin >= 0) {
    fin += 1;
  } else {
    fin = texto.indexOf(u'\n', inicio);
    if (fin < 0) fin = texto.size();
  }
  return texto.mid(inicio, fin - inicio);
}

// Creates the folder if needed and appends the paragraph in ANSI with CRLF, then a blank line. It
// counts as done only when the write and the close succeed and the file grew by exactly the bytes
// written.
bool AnadirAResumen(const std::string& ruta, const QString& parrafo) {
  const std::string carpeta = platform::DirectoryOf(ruta);
  if (!carpeta.empty()) platform::MakeFolderPath(carpeta);
  const std::string bytes = Codificar(parrafo, Codificacion::kAnsi, FinDeLinea::kCrLf) + "\r\n\r\n";
  const uint64_t antes = platform::RegularFileSize(ruta).value_or(0);
  std::FILE* f = std::fopen(ruta.c_str(), "ab");
  if (f == nullptr) return false;
  const bool escrito = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool cerrado = std::fclose(f) == 0;
  return escrito && cerrado && platform::RegularFileSize(ruta).value_or(0) == antes + bytes.size();
}

bool GuardarBytes(const std::string& ruta, const std::string& bytes) {
  // Attributes are cleared first, so a file marked read-only can still be replaced; ReplaceFile
  // returning 0 means success.
  if (platform::Exists(ruta)) platform::SetAttributes(ruta, 0);
  return platform::ReplaceFile(ruta, bytes) == 0;
}

}  // namespace app::visor
