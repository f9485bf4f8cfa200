/*
 * Turns the voice settings into the converter's numbers and keeps them in an ini section.
 * ValoresDeLinea looks up 1-based steps in fixed tables, and a step out of range takes the first
 * entry. The twelve entries of kClaves drive both the write in GuardarVozPorDefecto and the read
 * in LeerVozPorDefecto through member pointers. On reading, a field keeps its current value when
 * the stored one fails Valido; VozPorDefecto is the exception and is taken as read.
 */
#include "audio/voice_settings.h"

#include <array>

#include "platform/ini_file.h"

namespace audio {
namespace {

constexpr const char* kSeccion = "Detalles de copia";

// Converter speed by step 1..5; for example, step 4 gives 200.
constexpr std::array<int, 5> kVelNormal = {155, 170, 185, 200, 215};
constexpr std::array<int, 5> kVelRapida = {230, 245, 260, 275, 290};
constexpr std::array<int, 5> kTonoBase = {58, 78, 98, 118, 138};
constexpr std::array<int, 5> kVozHombre = {1, 3, 4, 5, 8};
constexpr std::array<int, 3> kVozMujer = {2, 6, 7};
// Added to the pitch base, by voice step.
constexpr std::array<int, 5> kDesvioHombre = {0, 200, 0, 30, 0};
constexpr std::array<int, 3> kDesvioMujer = {130, 180, 65};

template <size_t N>
int At(const std::array<int, N>& table, int step) {
  // A step outside 1..N reads the first entry, so step 0 or 6 gives table[0].
  return step >= 1 && step <= static_cast<int>(N) ? table[step - 1] : table[0];
}

// One settings key: its name in the file, its field, and the range Valido accepts.
struct Clave {
  const char* nombre;
  int AjustesVoz::*campo;
  int minimo;
  int maximo;
};

// In the order they are written.
constexpr Clave kClaves[] = {
    {"VozPorDefecto", &AjustesVoz::VozPorDefecto, 1, 1 << 30},
    {"Muestreo", &AjustesVoz::Muestreo, 8, 11},
    {"Remuestreo", &AjustesVoz::Remuestreo, 0, 1},
    {"VelNormal", &AjustesVoz::VelNormal, 1, 5},
    {"VelRapida", &AjustesVoz::VelRapida, 1, 5},
    {"VelSapi5", &AjustesVoz::VelSapi5, 1, 5},
    {"TonoHombre", &AjustesVoz::TonoHombre, 1, 5},
    {"TonoMujer", &AjustesVoz::TonoMujer, 1, 5},
    {"LeerTitulo", &AjustesVoz::LeerTitulo, 0, 1},
    {"VozHombre", &AjustesVoz::VozHombre, 1, 5},
    {"VozMujer", &AjustesVoz::VozMujer, 1, 3},
    {"Idioma", &AjustesVoz::Idioma, 1, 1 << 30},
};

bool Valido(const Clave& clave, int valor) {
  // Muestreo's range 8..11 is narrowed to its two rates, so a stored 9 or 10 is refused.
  if (clave.campo == &AjustesVoz::Muestreo) return valor == 8 || valor == 11;
  return valor >= clave.minimo && valor <= clave.maximo;
}

int DefaultLine(int seleccionada) { return seleccionada >= 1 ? seleccionada : 1; }

}  // namespace

ValoresVoz ValoresDeLinea(const AjustesVoz& voz, const std::string& linea) {
  ValoresVoz v;
  // "rápida" is matched byte by byte, so the line text must use the same encoding as this source.
  v.velocidad = linea.find("rápida") != std::string::npos ? At(kVelRapida, voz.VelRapida)
                                                           : At(kVelNormal, voz.VelNormal);
  // rfind at position 0 is a prefix test. With the defaults, a "Mujer vel " line gets pitch 98 +
  // 130 = 228 and voice 2.
  if (linea.rfind("Mujer vel ", 0) == 0) {
    v.tono = At(kTonoBase, voz.TonoMujer) + At(kDesvioMujer, voz.VozMujer);
    v.voz = At(kVozMujer, voz.VozMujer);
  } else {
    v.tono = At(kTonoBase, voz.TonoHombre) + At(kDesvioHombre, voz.VozHombre);
    v.voz = At(kVozHombre, voz.VozHombre);
  }
  return v;
}

std::string CodigoDeIdioma(const std::string& idiomas, int idioma) {
  // A position off the list or on a blank gives the lower-case fallback "sp".
  if (idioma < 1 || idioma > static_cast<int>(idiomas.size()) || idiomas[idioma - 1] == ' ') return "sp";
  const size_t start = static_cast<size_t>(idioma - 1);
  const size_t end = idiomas.find(' ', start);
  // The code runs up to the next blank, or to the end of the string when no blank follows.
  return idiomas.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool GuardarVozPorDefecto(const std::string& ruta_ini, int seleccionada, AjustesVoz& voz) {
  // Set before writing, so the stored VozPorDefecto is the newly selected line.
  voz.VozPorDefecto = DefaultLine(seleccionada);
  platform::IniFile ini(ruta_ini);
  for (const Clave& clave : kClaves) ini.WriteInteger(kSeccion, clave.nombre, voz.*clave.campo);
  // A failed flush discards the pending writes and answers false.
  if (ini.Flush() == 0) return true;
  ini.Discard();
  return false;
}

int LeerVozPorDefecto(const std::string& ruta_ini, int lineas, AjustesVoz& voz) {
  const platform::IniFile ini(ruta_ini);
  for (const Clave& clave : kClaves) {
    int& campo = voz.*clave.campo;
    if (clave.campo == &AjustesVoz::VozPorDefecto) {
      campo = ini.ReadInteger(kSeccion, clave.nombre, lineas);
      continue;
    }
    // The current value is the default, so a missing key leaves the field as it is.
    const int valor = ini.ReadInteger(kSeccion, clave.nombre, campo);
    if (Valido(clave, valor)) campo = valor;
  }
  // The stored line is kept only when 1 ≤ line < lineas: stored 3 gives 3 with 8 lines but 1 with
  // 3 lines.
  return voz.VozPorDefecto >= 1 && voz.VozPorDefecto < lineas ? voz.VozPorDefecto : 1;
}

}  // namespace audio
