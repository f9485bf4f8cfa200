/*
 * Lists the entry names and special-file flags of ZIP and RAR archives by parsing headers only.
 * EntradasRar checks the signature and dispatches to a RAR 1.5-4 or RAR 5 block walker. Each
 * walker reads through a LeerEn callback, so the same parser serves an in-memory buffer and a file
 * read with pread. EntradasZip and the .zip branch go through libzip's directory in Zip. The
 * public entry points clear the list first, and a walk that stops early answers false, possibly
 * leaving a partial list behind.
 */
#include "app/jobs/entradas_archivo.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"
#include "platform/paths.h"

namespace app {

namespace {

constexpr char kFirmaRar4[] = "Rar!\x1a\x07\x00";
constexpr char kFirmaRar5[] = "Rar!\x1a\x07\x01\x00";
// Caps a RAR 5 header size, so a huge stated size is refused before any resize.
constexpr size_t kMaxCabeceraRar5 = 2 * 1024 * 1024;  // the format's own limit

// Little-endian reads; p must have 2 or 4 bytes in range.
uint32_t U16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const unsigned char* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }

// Adds b to a only if the sum fits in 64 bits; on overflow a is left unchanged and the false
// answer stops the walk.
bool Sumar(uint64_t& a, uint64_t b) {
  if (a > UINT64_MAX - b) return false;
  a += b;
  return true;
}

// File modes of Unix hosts: only plain files and folders (or no type at all).
bool ModoEspecial(uint32_t modo) {
  // 0170000 masks the type bits; a link mode 0120777 gives 0120000, which is neither a plain file
  // nor a folder, so it is special.
  const uint32_t tipo = modo & 0170000;
  return tipo != 0 && tipo != 0100000 && tipo != 0040000;
}

// Encodes c as one to three UTF-8 bytes; for example, 0x3b1 (below 0x800) becomes 0xce 0xb1.
void Utf8(uint32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

// A RAR 1.5-4 name with the Unicode flag: the 8-bit name, a zero byte, then
// the Unicode name packed against it. Without the zero byte the whole name
// is UTF-8.
std::string NombreUnicode(const std::string& ascii, const unsigned char* p, size_t n) {
  std::string out;
  if (n == 0) return ascii;
  size_t i = 0;
  // The first packed byte is the high byte that modes 1 and 3 put above each character.
  const uint32_t alto = p[i++] << 8;
  unsigned banderas = 0;
  int bits = 0;
  size_t escritos = 0;
  // Fetches the next packed byte; when the packed data runs out, every caller returns what has
  // been decoded so far.
  auto byte = [&](uint32_t& b) {
    if (i >= n) return false;
    b = p[i++];
    return true;
  };
  // escritos counts the characters written and is also the position in the 8-bit name for mode 3;
  // the 4096 cap bounds the output.
  while (i < n && escritos < 4096) {
    // Each flag byte supplies four 2-bit modes, read from the top bits down.
    if (bits == 0) {
      banderas = p[i++];
      bits = 8;
    }
    uint32_t a = 0, b = 0;
    switch (banderas >> 6) {
      case 0:
        if (!byte(a)) return out;
        Utf8(a, out), ++escritos;
        break;
      case 1:
        if (!byte(a)) return out;
        Utf8(a | alto, out), ++escritos;
        break;
      case 2:
        if (!byte(a) || !byte(b)) return out;
        Utf8(a | (b << 8), out), ++escritos;
        break;
      default: {
        if (!byte(a)) return out;
        uint32_t correccion = 0;
        if ((a & 0x80) && !byte(correccion)) return out;
        // Mode 3 copies (a & 0x7f) + 2 characters of the 8-bit name from the current position,
        // adding the correction and the high byte when bit 0x80 is set; a = 0x01 copies 3
        // characters unchanged, and the copy stops early at the end of the 8-bit name.
        for (uint32_t k = 0; k < (a & 0x7f) + 2 && escritos < ascii.size(); ++k, ++escritos) {
          const uint32_t c = static_cast<unsigned char>(ascii[escritos]);
          Utf8((a & 0x80) ? (((c + correccion) & 0xff) | alto) : c, out);
        }
        break;
      }
    }
    banderas = (banderas << 2) & 0xff;
    bits -= 2;
  }
  return out;
}

// Walks the blocks after the 7-byte marker. Each 7-byte base gives a type, flags and a header
// size; the whole header is then read, and pos advances past the header and the data size it
// declares.
bool Rar4(const LeerEn& leer, std::vector<EntradaArchivo>& entradas) {
  uint64_t pos = 7;
  std::vector<unsigned char> cabecera;
  for (;;) {
    unsigned char base[11];
    const size_t leidos = leer(pos, reinterpret_cast<char*>(base), 7);
    if (leidos == 0) return true;  // old archives end without an end block
    // A partial base means the archive is truncated.
    if (leidos < 7) return false;
    const unsigned tipo = base[2];
    const uint32_t banderas = U16(base + 3);
    const uint32_t tam = U16(base + 5);
    // A header shorter than the 7-byte base cannot hold its own fields.
    if (tam < 7) return false;
    if (tipo == 0x7b) return true;
    cabecera.resize(tam);
    if (leer(pos, reinterpret_cast<char*>(cabecera.data()), tam) != tam) return false;
    const unsigned char* h = cabecera.data();
    uint64_t datos = 0;
    if (tipo == 0x73 && (banderas & 0x80)) return false;  // headers encrypted
    // Blocks of types 0x74 and 0x7a carry a packed size and a name length at the same offsets;
    // only 0x74 yields an entry, but the data of both is skipped.
    if (tipo == 0x74 || tipo == 0x7a) {
      // Flag 0x100 adds a 4-byte high size word at offset 32, which moves the name from 32 to 40.
      const size_t nombre_en = (banderas & 0x100) ? 40 : 32;
      if (tam < nombre_en) return false;
      datos = U32(h + 7);
      if (banderas & 0x100) datos |= static_cast<uint64_t>(U32(h + 32)) << 32;
      const size_t largo = U16(h + 26);
      if (nombre_en + largo > tam) return false;
      if (tipo == 0x74) {
        const unsigned char* nombre = h + nombre_en;
        // Only hosts 3 and 5 have their attribute word read as a Unix mode; entries from other
        // hosts are never special here.
        const unsigned host = h[15];
        EntradaArchivo e;
        e.especial = (host == 3 || host == 5) && ModoEspecial(U32(h + 28));
        const unsigned char* cero = std::find(nombre, nombre + largo, 0);
        e.nombre.assign(reinterpret_cast<const char*>(nombre), cero - nombre);
        // With flag 0x200 and a zero byte inside the name, the decoded Unicode name is listed
        // before the 8-bit one, so both forms reach the caller.
        if ((banderas & 0x200) && cero != nombre + largo) {
          EntradaArchivo unicode = e;
          unicode.nombre = NombreUnicode(e.nombre, cero + 1, nombre + largo - cero - 1);
          entradas.push_back(std::move(unicode));
        }
        entradas.push_back(std::move(e));
      }
    } else if (banderas & 0x8000) {
      if (tam < 11) return false;
      datos = U32(h + 7);
    }
    if (!Sumar(pos, tam) || !Sumar(pos, datos)) return false;
  }
}

// A RAR 5 variable-length number at `p` within `fin`.
bool Vint(const unsigned char*& p, const unsigned char* fin, uint64_t& valor) {
  valor = 0;
  for (int desplazamiento = 0; desplazamiento < 64; desplazamiento += 7) {
    if (p >= fin) return false;
    const unsigned char b = *p++;
    valor |= static_cast<uint64_t>(b & 0x7f) << desplazamiento;
    if (!(b & 0x80)) return true;
  }
  return false;
}

// Skips 4 leading bytes of each block and decodes the size vint from the first 14 bytes read, then
// reads the header from where the vint ends.
bool Rar5(const LeerEn& leer, std::vector<EntradaArchivo>& entradas) {
  uint64_t pos = 8;
  std::vector<unsigned char> cabecera;
  for (;;) {
    unsigned char base[14];
    const size_t leidos = leer(pos, reinterpret_cast<char*>(base), sizeof base);
    if (leidos == 0) return true;
    const unsigned char* p = base + 4;
    uint64_t tam = 0;
    // Needs at least one size byte after the 4 skipped, and refuses a zero or oversized header
    // before allocating.
    if (leidos < 5 || !Vint(p, base + leidos, tam) || tam == 0 || tam > kMaxCabeceraRar5) return false;
    // The header size counts from inicio, just past the size vint.
    const uint64_t inicio = pos + (p - base);
    cabecera.resize(tam);
    if (leer(inicio, reinterpret_cast<char*>(cabecera.data()), tam) != tam) return false;
    p = cabecera.data();
    const unsigned char* fin = p + tam;
    uint64_t tipo = 0, banderas = 0, extra = 0, datos = 0;
    if (!Vint(p, fin, tipo) || !Vint(p, fin, banderas)) return false;
    // Flag 1 announces an extra-area size and flag 2 a data size, both optional vints in that
    // order.
    if ((banderas & 1) && !Vint(p, fin, extra)) return false;
    if ((banderas & 2) && !Vint(p, fin, datos)) return false;
    // The extra area sits at the end of the header, so it must fit in what remains.
    if (extra > static_cast<uint64_t>(fin - p)) return false;
    if (tipo == 4) return false;  // headers encrypted
    if (tipo == 5) return true;
    if (tipo == 2) {
      const unsigned char* fin_campos = fin - extra;
      uint64_t archivo = 0, tam_datos = 0, atributos = 0, compresion = 0, host = 0, largo = 0;
      if (!Vint(p, fin_campos, archivo) || !Vint(p, fin_campos, tam_datos) || !Vint(p, fin_campos, atributos))
        return false;
      // File flags 2 and 4 each add a 4-byte field, which is skipped.
      const size_t saltar = ((archivo & 2) ? 4 : 0) + ((archivo & 4) ? 4 : 0);
      if (saltar > static_cast<size_t>(fin_campos - p)) return false;
      p += saltar;
      if (!Vint(p, fin_campos, compresion) || !Vint(p, fin_campos, host) || !Vint(p, fin_campos, largo) ||
          largo > static_cast<uint64_t>(fin_campos - p))
        return false;
      EntradaArchivo e;
      e.nombre.assign(reinterpret_cast<const char*>(p), largo);
      // Only host 1 has its attributes read as a Unix mode.
      e.especial = host == 1 && ModoEspecial(static_cast<uint32_t>(atributos));
      // The extra area's records: a redirection (link or junction) is special.
      const unsigned char* r = fin_campos;
      while (r < fin) {
        uint64_t tam_registro = 0, tipo_registro = 0;
        // Each record is a size vint, then a type vint bounded by that size; a record that runs
        // past the header makes the archive unreadable.
        if (!Vint(r, fin, tam_registro) || tam_registro > static_cast<uint64_t>(fin - r)) return false;
        const unsigned char* siguiente = r + tam_registro;
        if (!Vint(r, siguiente, tipo_registro)) return false;
        if (tipo_registro == 5) e.especial = true;
        r = siguiente;
      }
      entradas.push_back(std::move(e));
    }
    // The next block begins after this header's fields and its data.
    pos = inicio;
    if (!Sumar(pos, tam) || !Sumar(pos, datos)) return false;
  }
}

}  // namespace

// Reads 8 bytes: a match on the first 7 selects the RAR 1.5-4 walker, a match on all 8 selects the
// RAR 5 walker, and anything else, a short input included, answers false.
bool EntradasRar(const LeerEn& leer, std::vector<EntradaArchivo>& entradas) {
  entradas.clear();
  char firma[8] = {};
  const size_t n = leer(0, firma, sizeof firma);
  if (n >= 7 && std::memcmp(firma, kFirmaRar4, 7) == 0) return Rar4(leer, entradas);
  if (n == 8 && std::memcmp(firma, kFirmaRar5, 8) == 0) return Rar5(leer, entradas);
  return false;
}

bool EntradasRar(std::string_view bytes, std::vector<EntradaArchivo>& entradas) {
  return EntradasRar(
      [bytes](uint64_t posicion, char* destino, size_t n) -> size_t {
        // Reads are clamped to the buffer's end, and a read past it answers 0, which the walkers
        // take as the end of the archive.
        if (posicion >= bytes.size()) return 0;
        const size_t m = std::min<uint64_t>(n, bytes.size() - posicion);
        std::memcpy(destino, bytes.data() + posicion, m);
        return m;
      },
      entradas);
}

namespace {

// Takes z and discards it before returning; a null z from a failed open answers false with an
// empty list.
bool Zip(zip_t* z, std::vector<EntradaArchivo>& entradas) {
  entradas.clear();
  if (z == nullptr) return false;
  const zip_int64_t n = zip_get_num_entries(z, 0);
  bool bien = n >= 0;
  for (zip_int64_t i = 0; bien && i < n; ++i) {
    const char* nombre = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (nombre == nullptr ||
        zip_file_get_external_attributes(z, static_cast<zip_uint64_t>(i), 0, &sistema, &atributos) != 0) {
      bien = false;
      break;
    }
    // For entries made on Unix, the mode sits in the high 16 bits of the external attributes.
    const bool especial = sistema == ZIP_OPSYS_UNIX && ModoEspecial(atributos >> 16);
    entradas.push_back({nombre, especial});
    // The name unpackers may take instead, from the UTF-8 name field.
    const char* otro = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (otro != nullptr && entradas.back().nombre != otro) entradas.push_back({otro, especial});
  }
  zip_discard(z);
  return bien;
}

}  // namespace

bool EntradasZip(std::string_view bytes, std::vector<EntradaArchivo>& entradas) {
  zip_error_t error;
  zip_error_init(&error);
  zip_t* z = nullptr;
  // freep 0 means libzip does not free the buffer, so bytes must outlive Zip; when the open fails,
  // the source still belongs to the caller and is freed here.
  if (zip_source_t* fuente = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error)) {
    z = zip_open_from_source(fuente, ZIP_RDONLY, &error);
    if (z == nullptr) zip_source_free(fuente);
  }
  zip_error_fini(&error);
  return Zip(z, entradas);
}

bool EntradasDeArchivo(const std::string& ruta, std::vector<EntradaArchivo>& entradas) {
  entradas.clear();
  // Dispatch is by the lowered extension only.
  const std::string ext = platform::LowerAnsi(platform::ExtensionOf(ruta));
  if (ext == ".zip") {
    int error = 0;
    return Zip(zip_open(ruta.c_str(), ZIP_RDONLY, &error), entradas);
  }
  if (ext != ".rar") return false;
  // O_CLOEXEC keeps the descriptor out of the programs this process starts.
  const int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool bien = EntradasRar(
      [fd](uint64_t posicion, char* destino, size_t n) -> size_t {
        size_t hecho = 0;
        // pread may return fewer bytes than asked, so the loop retries until n bytes are read or
        // until end of file or an error (r <= 0), then answers the count read.
        while (hecho < n) {
          const ssize_t r = pread(fd, destino + hecho, n - hecho, static_cast<off_t>(posicion + hecho));
          if (r <= 0) break;
          hecho += static_cast<size_t>(r);
        }
        return hecho;
      },
      entradas);
  close(fd);
  return bien;
}

}  // namespace app
