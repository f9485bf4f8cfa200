// The rules of the file viewer's editor, over the text as the editor holds
// it (QString, each line end one '\n'), so they can be tried without a
// display: reading a file's bytes into that form and writing it back in
// the encoding and line ends it had, the cursor's share of the text, find
// and replace with the dialogs' options, the heading mark, and the summary
// paragraph.
//
// Positions and shares are those of the text with CR LF line ends, the form
// the books are written in: a line end counts two.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace app::visor {

enum class Codificacion { kAnsi, kUtf8 };
enum class FinDeLinea { kCrLf, kLf, kCr };

struct TextoArchivo {
  QString texto;  // each line end a '\n'
  Codificacion codificacion = Codificacion::kAnsi;
  FinDeLinea fin = FinDeLinea::kCrLf;
};

// UTF-8 when the bytes are valid UTF-8 holding a multi-byte sequence, else
// Windows-1252 (every byte keeps a character, NUL included). The line ends
// are those of the first line end met (CR LF when there is none); CR LF, a
// lone CR and a lone LF each become one '\n'.
TextoArchivo Decodificar(std::string_view bytes);
// The bytes to save: the same encoding (a character Windows-1252 lacks
// becomes '?') and every '\n' as `fin`.
std::string Codificar(const QString& texto, Codificacion codificacion, FinDeLinea fin);

// The heading mark between two line ends, as F2 looks for it.
inline const QString kMarcaTitular = QStringLiteral("\n@@@\n");

// "^p" stands for a line end.
QString ConFinesDeLinea(const QString& patron);

// The position `pos` counted on the CR LF form.
qsizetype PosicionCrLf(const QString& texto, qsizetype pos);
// F4: the cursor's position × 100 / the text's length, both on the CR LF
// form; 0 for an empty text.
int PorcentajeCursor(const QString& texto, qsizetype pos);
// "Cursor en N%".
std::string CursorEn(int porcentaje);

struct OpcionesBusqueda {
  bool abajo = true;
  bool palabra_completa = false;
  bool mayusculas = false;  // match case
};

// Where `que` next occurs: downwards at or after `desde`, upwards ending at
// or before `desde`. -1 when nowhere (or `que` is empty).
qsizetype Buscar(const QString& texto, const QString& que, qsizetype desde, const OpcionesBusqueda& opciones);

// Replaces every occurrence of `que` at or after `desde` by `por`, going on
// after each inserted text (so "a" by "aa" ends). Answers the count.
int Reemplazar(QString& texto, const QString& que, const QString& por, qsizetype desde,
               const OpcionesBusqueda& opciones);

inline constexpr char kTextosIguales[] = "Error: textos en reemplazo y búsqueda son iguales";
inline constexpr char kEntreDosParrafos[] = "Error: el cursor se encuentra entre dos párrafos";
// "Se efectuaron N reemplazos".
std::string SeEfectuaron(int reemplazos);

// The paragraph at `pos` for the summary: from after the line end before it
// to the first period that ends a line (the period included), or, without
// one, to the end of its line. Nothing when `pos` is on a line end.
std::optional<QString> ParrafoEn(const QString& texto, qsizetype pos);

// Appends `parrafo` and two CR LF to the summary file (Windows-1252),
// making its folder and the file when missing. True when the file holds
// the whole paragraph afterwards.
bool AnadirAResumen(const std::string& ruta, const QString& parrafo);

// Writes `bytes` as `ruta` (a new file renamed over the old one, which
// stays whole on failure), first making the old one writable. True when
// done.
bool GuardarBytes(const std::string& ruta, const std::string& bytes);

}  // namespace app::visor
