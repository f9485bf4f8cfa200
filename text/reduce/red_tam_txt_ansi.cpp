#include "text/reduce/red_tam_txt_ansi.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/file_rename.h"
#include "platform/paths.h"
#include "text/char_classes.h"
#include "text/numbers.h"
#include "text/reduce/lineas.h"
#include "text/titular.h"

namespace text {
namespace {

constexpr char kMarcaPagina[] = "aIuOe";

bool EsDigitoOBlanco(char c) { return c == ' ' || EsDigito(c); }

bool EsLetraODigito(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || EsVocalAcentuadaMinuscula(c) ||
         EsVocalAcentuadaMayuscula(c) || EsDigito(c);
}

bool EsMinuscula(char c) {
  return EsVocalMinuscula(c) || EsConsonanteMinuscula(c) || EsVocalAcentuadaMinuscula(c);
}

bool EsLetraDeContinuacion(char c) {
  return EsVocalMinuscula(c) || EsConsonanteMinuscula(c) || EsVocalAcentuadaMinuscula(c) ||
         EsVocalAcentuadaMayuscula(c);
}

std::string_view Recortar(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void QuitarBlancosIniciales(std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  s.erase(0, a == std::string::npos ? s.size() : a);
}

// The headings of this text are bare numbers.
bool TitularesNumericos(std::string_view texto) {
  Lineas lineas(texto);
  std::string_view linea;
  bool con_fin = false;
  while (lineas.Siguiente(linea, con_fin)) {
    const std::string_view t = Recortar(linea);
    if (!t.empty() && EsTitular(t) && NumeroEn(1, t) == t) return true;
  }
  return false;
}

// Control bytes become blanks, the guillemets double quotes, NUL goes.
std::string Limpiar(std::string_view linea) {
  std::string out;
  out.reserve(linea.size());
  for (char ch : linea) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 0x01 && c <= 0x1F) || c == 0x7F) {
      out += ' ';
    } else if (c == 0xAB || c == 0xBB) {
      out += '"';
    } else if (c != 0x00) {
      out += ch;
    }
  }
  if (out.empty()) out.push_back(' ');
  return out;
}

// Page numbers inside lines, pairs of numbers, separator runs. One pass:
// what is kept goes to a new line, so a removal never moves the rest, and
// each run of digits and blanks is measured once.
void QuitarNumerosYSeparadores(std::string& s) {
  const size_t n = s.size();
  if (n <= 4) return;
  // For each position inside a run of digits and blanks: where the run ends,
  // and how many numbers begin after that position within the run (inside a
  // run a number begins at a digit after a blank).
  // Kept between lines: most lines are short, and only positions inside a
  // run are ever read.
  thread_local std::vector<uint32_t> fin, siguientes;
  if (fin.size() < n) {
    fin.resize(n);
    siguientes.resize(n);
  }
  for (size_t a = 0; a < n;) {
    if (!EsDigitoOBlanco(s[a])) {
      ++a;
      continue;
    }
    size_t b = a;
    while (b < n && EsDigitoOBlanco(s[b])) ++b;
    uint32_t cuenta = 0;
    for (size_t i = b; i-- > a;) {
      fin[i] = static_cast<uint32_t>(b);
      siguientes[i] = cuenta;
      if (i > a && EsDigito(s[i]) && s[i - 1] == ' ') ++cuenta;
    }
    a = b;
  }
  std::string out;
  out.reserve(n);
  for (size_t p = 0; p < n;) {
    const char c = s[p];
    const bool inicio = EsDigito(c) && (out.empty() || (!EsDigito(out.back()) && out.back() != ','));
    if (inicio) {
      const size_t q = fin[p];
      const uint32_t numeros = 1 + siguientes[p];
      const size_t m = out.size();
      const bool tras_dos_blancos = m >= 2 && out[m - 1] == ' ' && out[m - 2] == ' ';
      const bool sigue_letra = q == n || static_cast<unsigned char>(s[q]) >= 'A';
      if ((tras_dos_blancos && sigue_letra) || numeros == 2) {
        p = q;
        continue;
      }
    }
    if (c >= '!' && c <= '@' && p + 2 < n && s[p + 1] == c && s[p + 2] == c) {
      size_t q = p;
      while (q < n && s[q] == c) ++q;
      if (q - p < 5) out.append(s, p, q - p);  // nothing inside a shorter run starts a longer one
      p = q;
      continue;
    }
    out += c;
    ++p;
  }
  s = std::move(out);
  if (n > (1u << 16)) {  // a huge line's tables are not kept
    fin = {};
    siguientes = {};
  }
}

// Shortens every run of three or more CRs to two.
std::string SinTresCr(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  int seguidos = 0;
  for (char c : s) {
    seguidos = c == '\r' ? seguidos + 1 : 0;
    if (seguidos <= 2) out += c;
  }
  return out;
}

// The page-number markers go with the byte after them; the CRs before them
// become one blank (two CRs) or nothing (one), so the text runs on.
std::string SinMarcasDePagina(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  const size_t n = sizeof(kMarcaPagina) - 1;
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, n, kMarcaPagina) == 0) {
      size_t crs = 0;
      while (!out.empty() && out.back() == '\r') {
        out.pop_back();
        ++crs;
      }
      if (crs >= 2) out += ' ';
      i += n + 1;
      continue;
    }
    out += s[i++];
  }
  return out;
}

bool EsControlFinal(unsigned char c) { return (c >= 0x01 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F); }

}  // namespace

std::string NormalizarEspacios(int inicial, int interior, int final, std::string_view linea) {
  if (linea.find(' ') == std::string_view::npos) return std::string(linea);
  const size_t a = linea.find_first_not_of(' ');
  if (a == std::string_view::npos) return std::string(std::min<size_t>(linea.size(), static_cast<size_t>(inicial)), ' ');
  const size_t b = linea.find_last_not_of(' ');
  std::string out(std::min<size_t>(a, static_cast<size_t>(inicial)), ' ');
  size_t blancos = 0;
  for (size_t i = a; i <= b; ++i) {
    if (linea[i] == ' ') {
      if (blancos++ < static_cast<size_t>(interior)) out += ' ';
    } else {
      blancos = 0;
      out += linea[i];
    }
  }
  out.append(std::min<size_t>(linea.size() - 1 - b, static_cast<size_t>(final)), ' ');
  return out;
}

std::string ReducirTexto(std::string_view texto, const std::string& nombre) {
  const bool numericos = TitularesNumericos(texto);
  std::string out;
  out.reserve(texto.size());
  bool unir = false;
  int vacias = 0;
  Lineas lineas(texto);
  std::string_view fuente;
  bool con_fin = false;
  while (lineas.Siguiente(fuente, con_fin)) {
    std::string s = Limpiar(fuente);
    // A page number; a line of blanks alone is no page number.
    if (numericos && s.find_first_not_of("0123456789 ") == std::string::npos &&
        s.find_first_of("0123456789") != std::string::npos) {
      s = std::string("\r") + kMarcaPagina;
    }
    QuitarNumerosYSeparadores(s);
    s = NormalizarEspacios(2, 1, 1, s);

    if (unir) {
      QuitarBlancosIniciales(s);
      unir = false;
    }
    const size_t ultimo = s.find_last_not_of(std::string(" \x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D", 14));
    if (ultimo != std::string::npos && s[ultimo] == '-' && (ultimo == 0 || s[ultimo - 1] != '.')) {
      s.erase(ultimo);
      unir = true;
    }
    const size_t primero = s.find_first_not_of(' ');
    if (primero != std::string::npos && EsMinuscula(s[primero])) QuitarBlancosIniciales(s);

    bool con_texto = false;
    for (char c : s) con_texto = con_texto || EsLetraODigito(c);
    if (!con_texto) s.clear();
    if (s.empty()) ++vacias;

    if (s.size() >= 2 && s[0] == ' ' && s[1] == ' ' && vacias > 1) {
      if (out.empty() || out.back() != '\r') out += '\r';
      vacias = 0;
    }
    if (con_fin && !s.empty() && !unir) {
      if (s.back() == ' ') {
        s.back() = '\r';
      } else {
        s += '\r';
      }
    }
    if (s.size() >= 2 && EsLetraDeContinuacion(s[0]) && EsLetraDeContinuacion(s[1]) && !out.empty() &&
        out.back() == '\r')
      out.back() = ' ';
    std::string_view sin_cr(s);
    if (!sin_cr.empty() && sin_cr.back() == '\r') sin_cr.remove_suffix(1);
    if (!sin_cr.empty() && EsTitular(Recortar(sin_cr))) out += "\r\r\r\r";
    out += s;
  }

  out = SinMarcasDePagina(SinTresCr(out));
  std::string limpio;
  limpio.reserve(out.size());
  for (size_t i = 0; i < out.size(); ++i)
    if (i + 1 == out.size() || !EsControlFinal(static_cast<unsigned char>(out[i]))) limpio += out[i];
  if (limpio.size() < 5) limpio = nombre + " no contiene texto.";
  return limpio + '\r';
}

std::string RedTamTxtAnsi(const std::string& ruta) {
  const std::string reducido = ReducirTexto(LeerParaReducir(ruta), platform::FileNameOf(ruta));
  const std::string trabajo = platform::ChangeExtension(ruta, ".@");
  const std::string txt = platform::ChangeExtension(ruta, ".txt");
  if (platform::ReplaceFile(trabajo, reducido) != 0)
    throw std::runtime_error("Imposible abrir [" + trabajo + "] para escritura");
  if (platform::Exists(txt)) platform::SetAttributes(txt, 0);
  if (platform::RenameReplacing(trabajo, txt) != 0) {
    platform::RemoveFileIfPresent(trabajo);
    throw std::runtime_error("Imposible abrir [" + txt + "] para escritura");
  }
  return txt;
}

}  // namespace text
