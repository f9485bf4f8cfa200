/*
 * Builds small RAR 1.5-4 and RAR 5 archives byte by byte and checks what EntradasRar lists: names
 * in order and whether any entry is special. It also checks that encrypted headers, truncation, a
 * name longer than its header and plain text answer false. EntradasZip must refuse a buffer that
 * only opens like a ZIP.
 */
#include "app/jobs/entradas_archivo.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Little-endian bytes of v; Le(13, 2) gives 0x0d 0x00.
std::string Le(uint64_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
  return out;
}

// The reader's Vint in reverse: 200 encodes as 0xc8 0x01, and 0 still yields one byte.
std::string Vint(uint64_t v) {
  std::string out;
  do {
    out += static_cast<char>((v & 0x7f) | (v > 0x7f ? 0x80 : 0));
    v >>= 7;
  } while (v);
  return out;
}

// RAR 1.5-4: marker, main header (`principal` its flags), one stored file
// header per name (no data), end block. CRCs are left zero: the reader does
// not need them.
struct Rar4Entrada {
  std::string nombre;
  // Host 2 is not one of the hosts whose mode is read, so entries are plain unless a case sets
  // host 3.
  uint8_t host = 2;
  uint32_t atributos = 0x20;
  uint16_t banderas = 0;
};
std::string Rar4(const std::vector<Rar4Entrada>& entradas, uint16_t principal = 0) {
  std::string o = std::string("Rar!\x1a\x07\x00", 7);
  // The main header is the 7-byte base plus 6 zero bytes, size 13.
  o += Le(0, 2) + '\x73' + Le(principal, 2) + Le(13, 2) + std::string(6, '\0');
  for (const Rar4Entrada& e : entradas) {
    // Every file header has flag 0x8000 and a size of 32 plus the name, matching the reader's name
    // offset of 32.
    o += Le(0, 2) + '\x74' + Le(0x8000 | e.banderas, 2) + Le(32 + e.nombre.size(), 2);
    // Both sizes are 0, so the reader skips no data; the host byte lands at offset 15.
    o += Le(0, 4) + Le(0, 4) + static_cast<char>(e.host) + Le(0, 4) + Le(0, 4) + '\x14' + '\x30';
    o += Le(e.nombre.size(), 2) + Le(e.atributos, 4) + e.nombre;
  }
  // Type 0x7b with size 7 ends the reader's walk.
  return o + Le(0, 2) + '\x7b' + Le(0x4000, 2) + Le(7, 2);
}

// RAR 5: signature, main header, file headers, end header.
std::string Bloque5(const std::string& campos) { return Le(0, 4) + Vint(campos.size()) + campos; }
// Type 2, with flag 1 only when extra records are given, then file flags, size, attributes,
// compression, host, name length, the name, and the extra records last.
std::string Archivo5(const std::string& nombre, uint64_t host, uint64_t atributos, const std::string& extra = "") {
  std::string c = Vint(2) + Vint(extra.empty() ? 0 : 1);
  if (!extra.empty()) c += Vint(extra.size());
  c += Vint(0) + Vint(0) + Vint(atributos) + Vint(0) + Vint(host) + Vint(nombre.size()) + nombre + extra;
  return Bloque5(c);
}
// The main header is type 1 with no flags, the given blocks follow, and a type 5 block ends the
// walk.
std::string Rar5(const std::string& bloques) {
  return std::string("Rar!\x1a\x07\x01\x00", 8) + Bloque5(Vint(1) + Vint(0) + Vint(0)) + bloques +
         Bloque5(Vint(5) + Vint(0) + Vint(0));
}

TEST(EntradasArchivo, NamesAndKindsComeFromTheHeaders) {
  // A Unicode name packed after the 8-bit one: the byte-literal codes spell
  // "../x.txt" behind the harmless "ok.txt".
  const std::string oculto = std::string("ok.txt\0\0\0../x\0.txt", 18);
  const std::string redireccion = Vint(4) + Vint(5) + Vint(1) + Vint(0) + Vint(0);  // a Unix link, no target
  struct Caso {
    const char* que;
    std::string bytes;
    bool legible;
    std::vector<std::string> nombres;
    bool especial;
  } casos[] = {
      {"rar4", Rar4({{"libro\\cap1.txt"}, {"dos.txt"}}), true, {"libro\\cap1.txt", "dos.txt"}, false},
      {"rar4 unicode", Rar4({{oculto, 2, 0x20, 0x200}}), true, {"../x.txt", "ok.txt"}, false},
      {"rar4 unix link", Rar4({{"ln", 3, 0120777}}), true, {"ln"}, true},
      {"rar4 unix file", Rar4({{"f", 3, 0100644}}), true, {"f"}, false},
      {"rar4 headers encrypted", Rar4({{"f"}}, 0x80), false, {}, false},
      {"rar5", Rar5(Archivo5("a/b.txt", 1, 0100644) + Archivo5("c.txt", 0, 0x20)), true, {"a/b.txt", "c.txt"}, false},
      {"rar5 device", Rar5(Archivo5("d", 1, 0020644)), true, {"d"}, true},
      {"rar5 redirection", Rar5(Archivo5("ln", 0, 0x20, redireccion)), true, {"ln"}, true},
      {"rar5 headers encrypted", Rar5(Bloque5(Vint(4) + Vint(0) + std::string(20, '\0'))), false, {}, false},
      {"rar5 truncated", Rar5(Archivo5("a.txt", 1, 0100644)).substr(0, 30), false, {}, false},
      {"rar5 oversized name", Rar5(Bloque5(Vint(2) + Vint(0) + Vint(0) + Vint(0) + Vint(0) + Vint(0) + Vint(0) +
                                          Vint(200) + "x")),
       false, {}, false},
      {"text", "Rar! is not here", false, {}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::vector<EntradaArchivo> entradas;
    // ASSERT stops a case whose readable answer is wrong; an unreadable case checks nothing more.
    ASSERT_EQ(EntradasRar(c.bytes, entradas), c.legible);
    if (!c.legible) continue;
    std::vector<std::string> nombres;
    bool especial = false;
    for (const EntradaArchivo& e : entradas) {
      nombres.push_back(e.nombre);
      // One special entry is enough to make the whole case special.
      especial = especial || e.especial;
    }
    EXPECT_EQ(nombres, c.nombres);
    EXPECT_EQ(especial, c.especial);
  }
  std::vector<EntradaArchivo> entradas;
  // Only the opening bytes look like a ZIP; libzip cannot open it, so Zip gets a null handle and
  // answers false.
  EXPECT_FALSE(EntradasZip("PK\x03\x04 not a zip", entradas));
}

}  // namespace
}  // namespace app
