#include "text/braille/codigo_braille.h"

#include <algorithm>
#include <vector>

namespace text::braille {
namespace {

constexpr size_t kMinimo = 5;  // shorter texts give no Braille file
constexpr size_t kRachaLarga = 10;
constexpr char kDigitosComoLetras[] = "jabcdefghi";  // 0..9
constexpr char kDigitosBajos[] = ">,;:*?+=<}";       // 0..9, lowered
constexpr unsigned char kOrdinalMasculino = 0xBA;     // º
constexpr unsigned char kOrdinalFemenino = 0xAA;      // ª

unsigned char U(char c) { return static_cast<unsigned char>(c); }
bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsOrdinal(char c) { return U(c) == kOrdinalMasculino || U(c) == kOrdinalFemenino; }

// Capital letters take a capital sign before them: A..Z, Á É Í Ó Ú and Ñ.
bool LlevaSignoMayuscula(char c) {
  switch (U(c)) {
    case 0xC1: case 0xC9: case 0xCD: case 0xD3: case 0xDA: case 0xD1:
      return true;
    default:
      return c >= 'A' && c <= 'Z';
  }
}

// The cell of one letter or sign that is no digit (capital sign aside).
char Celda(char c) {
  switch (U(c)) {
    case '(': return '2';
    case ')': return '|';
    case 0xE1: case 0xC1: return '(';  // á Á
    case 0xE9: case 0xC9: return '$';  // é É
    case 0xED: case 0xCD: return '/';  // í Í
    case 0xF3: case 0xD3: return '0';  // ó Ó
    case 0xFA: case 0xDA: return ')';  // ú Ú
    case 0xF1: case 0xD1: return '7';  // ñ Ñ
    case 0xAB: case 0xBB: case '"': return '<';
    case '/': return static_cast<char>(0xED);
    case 0xBF: return '?';           // ¿
    case 0xA1: case '!': return '+';  // ¡
    default:
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
}

// Cells a word takes once written: one a byte, one more for each capital
// sign and for the number sign of each run of digits.
size_t CeldasDePalabra(std::string_view palabra) {
  size_t celdas = palabra.size();
  for (size_t i = 0; i < palabra.size(); ++i) {
    if (LlevaSignoMayuscula(palabra[i])) ++celdas;
    if (EsDigito(palabra[i]) && (i == 0 || !EsDigito(palabra[i - 1]))) ++celdas;
  }
  return celdas;
}

// Splits a text at its line breaks (CR LF, lone CR, lone LF). The last piece
// is empty when the text ends with a break.
std::vector<std::string_view> Trozos(std::string_view texto) {
  std::vector<std::string_view> trozos;
  size_t inicio = 0;
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '\r' && texto[i] != '\n') continue;
    trozos.push_back(texto.substr(inicio, i - inicio));
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    inicio = i + 1;
  }
  trozos.push_back(texto.substr(inicio));
  return trozos;
}

// The tidy text as lines: no trailing blanks, at most two leading blanks, at
// most two empty lines in a row, long runs shrunk. The last line is empty
// when the text ended with a break.
std::vector<std::string> Ordenar(const std::vector<std::string_view>& trozos) {
  std::vector<std::string> lineas;
  lineas.reserve(trozos.size());
  int saltos_seguidos = 0;
  for (size_t t = 0; t < trozos.size(); ++t) {
    std::string_view s = trozos[t];
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    size_t blancos = std::min(s.find_first_not_of(' '), s.size());
    if (blancos > 2) s.remove_prefix(blancos - 2);
    const bool ultimo = t + 1 == trozos.size();
    if (s.empty() && !ultimo && saltos_seguidos == 3) continue;
    saltos_seguidos = s.empty() ? saltos_seguidos + 1 : 1;

    // A run of ten or more equal signs opening a word becomes three; when it
    // opens its line (a separator) the blanks before it go too, while the
    // words before a dot leader and their blank stay.
    std::string linea;
    linea.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
      const char c = s[i];
      if (U(c) <= 32 || (i > 0 && U(s[i - 1]) > 32)) {
        linea += c;
        ++i;
        continue;
      }
      size_t fin = i;
      while (fin < s.size() && s[fin] == c) ++fin;
      if (fin - i >= kRachaLarga) {
        if (linea.find_first_not_of(' ') == std::string::npos) linea.clear();
        linea.append(3, c);
      } else {
        linea.append(s.substr(i, fin - i));
      }
      i = fin;
    }
    lineas.push_back(std::move(linea));
  }
  return lineas;
}

// Lays out translated lines into pages.
class Paginas {
 public:
  Paginas(int columnas, int lineas, size_t reserva) : columnas_(columnas), lineas_(lineas) {
    salida_.reserve(reserva);
  }

  void Terminar(std::string_view linea) {
    if (++cuenta_ == lineas_) {
      salida_ += LineaDePagina(++pagina_, columnas_);
      salida_ += "\r\n";
      cuenta_ = 1;
    }
    salida_ += linea;
    salida_ += "\r\n";
  }

  std::string Tomar() { return std::move(salida_); }

 private:
  const int columnas_;
  const int lineas_;
  int cuenta_ = 0;
  int pagina_ = 1;
  std::string salida_;
};

// Translates one tidy line into `linea` (which may already hold its opening
// blanks), wrapping it into `paginas` as it grows.
void Traducir(std::string_view s, std::string& linea, int columnas, Paginas& paginas) {
  auto columna = [&linea] { return linea.size() + 1; };
  for (size_t j = 0; j < s.size(); ++j) {
    const char c = s[j];
    if (EsDigito(c)) {
      size_t fin = j;
      while (fin < s.size() && EsDigito(s[fin])) ++fin;
      const bool ordinal = fin < s.size() && EsOrdinal(s[fin]);
      linea += '#';
      for (size_t k = j; k < fin; ++k) {
        const int d = s[k] - '0';
        linea += ordinal ? kDigitosBajos[d] : kDigitosComoLetras[d];
      }
      if (ordinal) linea += U(s[fin]) == kOrdinalMasculino ? 'o' : 'a';
      j = ordinal ? fin : fin - 1;
      continue;
    }
    if (LlevaSignoMayuscula(c)) linea += '{';
    linea += Celda(c);
    if (c != ' ') continue;

    // Blanks past the fourth column stand alone.
    if (columna() - 1 > 4) {
      while (j + 1 < s.size() && s[j + 1] == ' ') ++j;
    }
    // Wrap before a word that would not fit.
    if (columna() > 9) {
      size_t fin = s.find(' ', j + 1);
      if (fin == std::string_view::npos) fin = s.size();
      const size_t palabra = CeldasDePalabra(s.substr(j + 1, fin - j - 1));
      if (columna() + palabra > static_cast<size_t>(columnas) - 1) {
        linea.pop_back();
        paginas.Terminar(linea);
        linea = " ";
      }
    }
  }
}

}  // namespace

std::string LineaDePagina(int pagina, int columnas) {
  std::string numero = "#";
  for (char d : std::to_string(pagina)) numero += kDigitosComoLetras[d - '0'];
  const size_t ancho = columnas > 1 ? static_cast<size_t>(columnas) - 1 : 0;
  if (numero.size() < ancho) numero.insert(0, ancho - numero.size(), ' ');
  return numero;
}

std::optional<std::string> CodigoBraille(std::string_view texto, int columnas, int lineas) {
  columnas = std::max(columnas, 12);
  lineas = std::max(lineas, 2);

  std::vector<std::string_view> trozos = Trozos(texto);
  // Its length with every break counted as CR LF.
  size_t largo = 2 * (trozos.size() - 1);
  for (std::string_view t : trozos) largo += t.size();
  if (largo < kMinimo) return std::nullopt;

  // Leading control bytes (breaks included) go; at most two blanks open it.
  size_t primero = 0;
  for (;;) {
    std::string_view& t = trozos[primero];
    while (!t.empty() && U(t.front()) < 32) t.remove_prefix(1), --largo;
    if (!t.empty() || primero + 1 == trozos.size()) break;
    ++primero;  // the break after it goes too
    largo -= 2;
  }
  trozos.erase(trozos.begin(), trozos.begin() + primero);
  std::string_view& inicio = trozos.front();
  while (inicio.size() >= 3 && inicio.substr(0, 3) == "   ") {
    inicio.remove_prefix(1);
    --largo;
  }
  if (largo < kMinimo) return std::nullopt;

  const std::vector<std::string> tidy = Ordenar(trozos);
  Paginas paginas(columnas, lineas, largo + largo / 4 + 64);
  std::string linea;
  char ultimo = 0;  // last byte of the previous line that held text
  int vacias = 0;   // empty lines since then
  for (size_t i = 0; i < tidy.size(); ++i) {
    const std::string& s = tidy[i];
    const bool final_vacio = i + 1 == tidy.size() && s.empty();
    if (final_vacio) break;
    linea.clear();
    if (i > 0 && !s.empty()) {
      // Every line opens with a blank, a paragraph with three.
      size_t blancos = std::min(s.find_first_not_of(' '), s.size());
      if (s.front() != ' ') linea = " ", blancos += 1;
      if ((ultimo == '.' || vacias > 0) && blancos < 3) linea.append(3 - blancos, ' ');
    }
    Traducir(s, linea, columnas, paginas);
    paginas.Terminar(linea);
    if (s.empty()) {
      ++vacias;
    } else {
      ultimo = s.back();
      vacias = 0;
    }
  }
  return paginas.Tomar();
}

}  // namespace text::braille
