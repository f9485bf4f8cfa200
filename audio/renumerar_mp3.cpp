#include "audio/renumerar_mp3.h"

#include <algorithm>
#include <strings.h>
#include <vector>

#include "platform/file_rename.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace audio {
namespace {

bool MenorSinMayusculas(const std::string& a, const std::string& b) {
  const int c = strcasecmp(a.c_str(), b.c_str());
  // Names equal but for case fall back to byte order, so the sort stays strict and repeatable.
  return c != 0 ? c < 0 : a < b;
}

// The number part of a base name: after its first " - " (not at the start).
std::string ParteNumerica(const std::string& base) {
  const size_t guion = base.find(" - ");
  // guion >= 1 keeps a name starting with " - " whole.
  return guion != std::string::npos && guion >= 1 ? base.substr(guion + 3) : base;
}

bool SoloDigitos(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string NumeroRelleno(long n, int digitos) {
  std::string s = std::to_string(n);
  // A number wider than digitos is not cut: 1000 with 3 stays "1000".
  if (static_cast<int>(s.size()) < digitos) s.insert(0, static_cast<size_t>(digitos) - s.size(), '0');
  return s;
}

int RenumerarMp3(const std::string& carpeta, int digitos) {
  std::vector<std::string> nombres = platform::ListMatching(carpeta, "*.???");
  std::sort(nombres.begin(), nombres.end(), MenorSinMayusculas);
  long n = 0;
  for (const std::string& nombre : nombres) {
    const std::string extension = platform::ExtensionOf(nombre);
    const std::string numero = ParteNumerica(platform::StripExtension(nombre));
    if (static_cast<int>(numero.size()) != digitos || !SoloDigitos(numero)) continue;
    // Compared as numbers, so "CAPITULO1 - 00000000" at position 0 keeps its title.
    if (std::stol(numero) != n) {
      const std::string nuevo = NumeroRelleno(n, digitos) + extension;
      if (strcasecmp(nuevo.c_str(), nombre.c_str()) != 0)
        platform::RenameNew(platform::JoinPath(carpeta, nombre), platform::JoinPath(carpeta, nuevo));
    }
    ++n;
  }
  return static_cast<int>(n);
}

}  // namespace audio
