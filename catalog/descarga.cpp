/*
 * Builds the pieces of a download command. LeerNumeroObra splits a record's number and CD count,
 * ListaDeCds and CdDosCifras form the CD question and the chosen CD, and ComandoDescarga
 * percent-encodes the number and substitutes it and the access code into the template through
 * ReemplazarPrimero.
 */
#include "catalog/descarga.h"

#include <cstdio>

namespace catalog {

NumeroObra LeerNumeroObra(std::string_view tras_01) {
  NumeroObra n;
  // The last "_" splits, so a number holding "_" stays whole; "_3" (guion 0) is taken entirely as
  // the number.
  size_t guion = tras_01.rfind('_');
  if (guion == std::string_view::npos || guion == 0) {
    n.numero = std::string(tras_01);
    return n;
  }
  n.numero = std::string(tras_01.substr(0, guion));
  std::string_view cuenta = tras_01.substr(guion + 1);
  long valor = 0;
  bool legible = !cuenta.empty();
  for (char c : cuenta) {
    if (c < '0' || c > '9') {
      legible = false;
      break;
    }
    // Accumulation stops once above kMaxCds, so long digit runs cannot overflow: "12345" reaches
    // 1234, skips the 5, then clamps to 999.
    if (valor <= kMaxCds) valor = valor * 10 + (c - '0');
  }
  // A count of 0 or one with non-digits keeps the default of 1.
  if (legible && valor >= 1) n.cds = valor > kMaxCds ? kMaxCds : static_cast<int>(valor);
  return n;
}

std::string ListaDeCds(int cds) {
  std::string s = "[2 0 \"";
  // For 3 CDs this yields [2 0 "CD 1|CD 2|CD 3"]; zero or fewer gives an empty list.
  for (int i = 1; i <= cds; ++i) {
    if (i > 1) s += '|';
    s += "CD " + std::to_string(i);
  }
  return s + "\"]";
}

std::string CdDosCifras(int indice) {
  char buf[16];
  // %02d pads to two digits but never truncates, and 16 bytes hold any int.
  std::snprintf(buf, sizeof buf, "%02d", indice + 1);
  return buf;
}

std::string ReemplazarPrimero(std::string_view texto, std::string_view marca, std::string_view por) {
  // Only A–Z are lowered, so accented bytes must match exactly.
  auto baja = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (marca.empty() || texto.size() < marca.size()) return std::string(texto);
  for (size_t i = 0; i + marca.size() <= texto.size(); ++i) {
    size_t k = 0;
    while (k < marca.size() && baja(texto[i + k]) == baja(marca[k])) ++k;
    if (k == marca.size()) {
      std::string r(texto.substr(0, i));
      r.append(por).append(texto.substr(i + marca.size()));
      return r;
    }
  }
  return std::string(texto);
}

std::string CodificarParaUrl(std::string_view s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    bool libre = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                 c == '_' || c == '~';
    if (libre) {
      r.push_back(ch);
    } else {
      r.push_back('%');
      r.push_back(kHex[c >> 4]);
      r.push_back(kHex[c & 15]);
    }
  }
  return r;
}

std::string ComandoDescarga(std::string_view plantilla, std::string_view numero, std::string_view cd,
                            std::string_view codigo) {
  std::string libro = CodificarParaUrl(numero);
  // The "_" joining number and CD is added after encoding, so it is never escaped.
  if (!cd.empty()) libro += "_" + CodificarParaUrl(cd);
  // "%libro%" is replaced first and the code placeholder then searched in that result; the code
  // itself is inserted unencoded.
  return ReemplazarPrimero(ReemplazarPrimero(plantilla, "%libro%", libro), "%usuariobdonce%", codigo);
}

}  // namespace catalog
