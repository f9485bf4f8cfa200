/*
 * Computes and formats copy shares, reads and writes the group file, and works out book groups.
 * RegistrarLibro reads the whole file and compares the title of each readable line with the new
 * one. It then appends "[title]=[share]\r\n" and replaces the file. CalcularGrupos parses the
 * lines with LeerLineaDeGrupo and runs one greedy pass per book. Shares and sizes go through
 * Decimal and then CortarDosDecimales, so their texts are truncated, never rounded.
 */
#include "app/places/grupos_libros.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "app/core/orbaline_error.h"
#include "platform/atomic_file.h"

namespace app {
namespace {

// This separator is searched for from the end with rfind, so a title may itself contain "]=[".
constexpr std::string_view kSeparador = "]=[";

// Cuts a decimal text two places after its ".".
std::string CortarDosDecimales(std::string texto) {
  const size_t punto = texto.find('.');
  // Truncates rather than rounds: "33.333333333333336" becomes "33.33". A text with no point, or
  // with two decimals or fewer, such as "25", is returned unchanged.
  if (punto != std::string::npos && texto.size() > punto + 3) texto.resize(punto + 3);
  return texto;
}

// The shortest fixed-point text of `valor` (no exponent).
std::string Decimal(double valor) {
  // The fixed format of a large finite double can need more than 300 digits, so 400 characters
  // hold any finite value.
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed);
  return std::string(buffer, r.ptr);
}

std::string Suma(double suma) {
  char buffer[64];
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 in shortest
  // form but prints as "0.3" here.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, suma, std::chars_format::general, 15);
  return std::string(buffer, r.ptr);
}

std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas;
  size_t inicio = 0;
  // A trailing '\r' is dropped, so CR LF and LF files read the same. A final newline adds no empty
  // line, but blank lines in the middle are kept for callers to skip; empty text gives no lines.
  while (inicio < texto.size()) {
    size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string linea = texto.substr(inicio, fin - inicio);
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    lineas.push_back(std::move(linea));
    inicio = fin + 1;
  }
  return lineas;
}

}  // namespace

double CuotaDeCopia(uint64_t bytes, uint64_t libres) {
  // Zero free space gives infinity, which TextoCuota shows as ">100" and RegistrarLibro refuses.
  if (libres == 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(bytes) * 100.0 / static_cast<double>(libres);
}

std::string TextoCuota(double cuota) {
  if (!std::isfinite(cuota)) return ">100";
  return CortarDosDecimales(Decimal(cuota));
}

std::string TituloDeGrupo(std::string_view titulo) {
  std::string limpio;
  for (size_t i = 0; i < titulo.size(); ++i) {
    const char c = titulo[i];
    // A CR followed by LF is skipped, and the LF then becomes one blank, so "Mi libro\r\nII"
    // becomes "Mi libro II".
    if (c == '\r' && i + 1 < titulo.size() && titulo[i + 1] == '\n') continue;
    limpio += (c == '\r' || c == '\n') ? ' ' : c;
  }
  return limpio;
}

LibroDeGrupo LeerLineaDeGrupo(std::string_view linea) {
  const size_t separador = linea.rfind(kSeparador);
  // For "[A]=[10]" the separator sits at 2, and 2 + 3 = 5 is no more than 7, so a closing ']'
  // follows the share.
  if (separador == std::string_view::npos || linea.front() != '[' || linea.back() != ']' ||
      separador + kSeparador.size() > linea.size() - 1)
    throw OrbalineError("Datos no válidos en lista libros Daisy (" + std::string(linea) + ")");
  LibroDeGrupo libro;
  // For "[Uno]=[dos]=[10]" the last "]=[" is at 10, so the title is "Uno]=[dos" and the share is
  // "10".
  libro.titulo = std::string(linea.substr(1, separador - 1));
  const size_t desde = separador + kSeparador.size();
  libro.cuota = std::string(linea.substr(desde, linea.size() - 1 - desde));
  const char* fin = libro.cuota.data() + libro.cuota.size();
  // from_chars ignores the locale and reads only ".", so "12,5" stops at the comma and fails the
  // end check. "1e999" fails as out of range.
  const auto r = std::from_chars(libro.cuota.data(), fin, libro.valor);
  if (libro.cuota.empty() || r.ec != std::errc() || r.ptr != fin || !std::isfinite(libro.valor) || libro.valor < 0)
    throw OrbalineError("Datos porcentaje no válidos en lista libros Daisy (" + libro.cuota + ")");
  return libro;
}

std::vector<std::string> LineasDeGrupos(const std::string& ruta) {
  std::string texto;
  // A non-zero read result, for example a missing file, gives no lines.
  if (platform::ReadWholeFile(ruta, texto) != 0) return {};
  return Lineas(texto);
}

void RegistrarLibro(const std::string& ruta, const std::string& titulo_libro, double cuota) {
  const std::string titulo = TituloDeGrupo(titulo_libro);
  std::string texto;
  // A missing file starts as empty text, so registering the first book creates the file.
  if (platform::ReadWholeFile(ruta, texto) != 0) texto.clear();
  for (const std::string& linea : Lineas(texto)) {
    if (linea.empty()) continue;
    // A line that does not read is left for the groups window to report.
    std::string registrado;
    try {
      registrado = LeerLineaDeGrupo(linea).titulo;
    } catch (const OrbalineError&) {
      continue;
    }
    // Both titles have passed through TituloDeGrupo, so "Dos\nlíneas" matches a stored "Dos
    // líneas".
    if (registrado == titulo) throw OrbalineError("El libro \"" + titulo + "\" ya ha sido registrado");
  }
  // Exactly 100 is accepted. Written as a negation, the check also refuses NaN, and it refuses
  // infinity, which shows as ">100".
  if (!(cuota <= 100))
    throw OrbalineError("\"" + titulo + "\" ocupa el " + TextoCuota(cuota) + "% del Destino de copia");
  // A last line with no newline gets CR LF first, so the new line does not join it.
  if (!texto.empty() && texto.back() != '\n') texto += "\r\n";
  texto += "[" + titulo + "]=[" + TextoCuota(cuota) + "]\r\n";
  // The error number is shown through the generic category's message.
  if (const int error = platform::ReplaceFile(ruta, texto); error != 0)
    throw OrbalineError("Error: no se puede guardar " + ruta + " (" + std::error_code(error, std::generic_category()).message() + ")");
}

GruposCalculados CalcularGrupos(const std::vector<std::string>& lineas) {
  std::vector<LibroDeGrupo> libros;
  for (const std::string& linea : lineas)
    if (!linea.empty()) libros.push_back(LeerLineaDeGrupo(linea));

  GruposCalculados grupos;
  std::vector<std::vector<std::string>> titulos_de_linea;
  std::vector<double> sumas;
  double mejor = -1;
  // Each pass runs over the books in file order and adds a book only while the sum stays strictly
  // below 100. For A 60, B 30 and C 30, the passes give B + C = 60, A + C = 90 and A + B = 90.
  for (size_t s = 0; s < libros.size(); ++s) {
    double suma = 0;
    std::vector<std::string> titulos;
    std::string nombres;
    for (size_t i = 0; i < libros.size(); ++i) {
      // With fewer than three books nothing is skipped, so every pass is identical and the
      // duplicate check keeps a single line.
      if (i == s && libros.size() >= 3) continue;
      if (suma + libros[i].valor < 100) {
        suma += libros[i].valor;
        if (!nombres.empty()) nombres += " + ";
        nombres += libros[i].titulo;
        titulos.push_back(libros[i].titulo);
      }
    }
    if (titulos.empty()) continue;  // no book of this pass fits
    const std::string linea = nombres + " = " + Suma(suma) + "%";
    bool repetida = false;
    // Duplicates are matched by their whole text, so identical passes show once.
    for (const std::string& vista : grupos.lineas) repetida = repetida || vista == linea;
    if (!repetida) {
      grupos.lineas.push_back(linea);
      titulos_de_linea.push_back(titulos);
      sumas.push_back(suma);
    }
    if (suma > mejor) mejor = suma;
  }
  // The first line whose sum equals the best gets the prefix; of A + C = 90 and A + B = 90, A + C
  // is recommended. Exact comparison works because `mejor` is a copy of one of the sums.
  for (size_t i = 0; i < grupos.lineas.size(); ++i) {
    if (sumas[i] != mejor) continue;
    grupos.recomendada = static_cast<int>(i);
    grupos.lineas[i] = kRecomendado + grupos.lineas[i];
    grupos.titulos = titulos_de_linea[i];
    break;
  }
  return grupos;
}

std::string TextoGrupoElegido(const std::vector<std::string>& titulos) {
  std::string texto;
  for (const std::string& titulo : titulos) {
    if (!texto.empty()) texto += " + ";
    texto += "\"" + titulo + "\"";
  }
  return texto;
}

std::string TextoTamano(uint64_t bytes) {
  // A megabyte here is 1048576 bytes, and from 1024 megabytes on the unit is gigabytes: 1536
  // megabytes prints as "1.5 gigabytes".
  double valor = static_cast<double>(bytes) / 1048576.0;
  const char* unidad = " megabytes";
  if (valor >= 1024) {
    valor /= 1024;
    unidad = " gigabytes";
  }
  return CortarDosDecimales(Decimal(valor)) + unidad;
}

std::string InformeEspacio(uint64_t libres_destino, const std::string& unidad_destino, uint64_t bytes_mp3,
                           const std::string& unidad_origen, const std::string& titulo, double cuota) {
  // The title goes through TituloDeGrupo, so the report shows it as the group file stores it.
  return TextoTamano(libres_destino) + " libres en unidad Destino (" + unidad_destino + ")\n" + TextoTamano(bytes_mp3) +
         " de espacio ocupado por datos MP3 de ORBALINE en unidad Origen (" + unidad_origen + ")\n\"" +
         TituloDeGrupo(titulo) + "\" ocupa el " + TextoCuota(cuota) + "% del espacio libre en Destino.";
}

}  // namespace app
