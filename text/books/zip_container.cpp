/*
 * Reads the entries of an in-memory ZIP through libzip. The constructor opens the bytes read-only
 * without copying them. Leer finds an entry by name, checks its size, expansion ratio and
 * encryption before inflating it, and keeps exactly the declared size. ResolverEntrada turns a
 * percent-encoded href into a normalized entry name relative to another entry's folder.
 */
#include "text/books/zip_container.h"

#include <zip.h>

#include <vector>

namespace text::books {

// Tests for the local file header signature; empty or shorter input gives false.
bool PareceZip(std::string_view bytes) { return bytes.starts_with(std::string_view("PK\x03\x04", 4)); }

ZipContainer::ZipContainer(std::string_view bytes) {
  // Other bytes leave zip_ null, so Abierto is false and every Leer fails.
  if (!PareceZip(bytes)) return;
  zip_error_t error;
  zip_error_init(&error);
  // The last argument 0 tells libzip not to free `bytes`, which the caller keeps alive.
  zip_source_t* fuente = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (fuente) {
    zip_ = zip_open_from_source(fuente, ZIP_RDONLY, &error);
    // An opened archive owns its source; only a failed open leaves the source to be freed here.
    if (!zip_) zip_source_free(fuente);
  }
  zip_error_fini(&error);
}

ZipContainer::~ZipContainer() {
  if (zip_) zip_discard(zip_);
}

bool ZipContainer::Tiene(const std::string& nombre) const {
  // Flags 0 ask for an exact name match.
  return zip_ && zip_name_locate(zip_, nombre.c_str(), 0) >= 0;
}

bool ZipContainer::Leer(const std::string& nombre, std::string& datos, std::string& error) const {
  datos.clear();
  if (!zip_) {
    error = "el contenedor está dañado";
    return false;
  }
  const zip_int64_t indice = zip_name_locate(zip_, nombre.c_str(), 0);
  if (indice < 0) {
    error = "falta la parte " + nombre;
    return false;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  // The entry's size must be known to apply the limits and to size the buffer.
  if (zip_stat_index(zip_, indice, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    error = "la parte " + nombre + " está dañada";
    return false;
  }
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
    error = "el contenedor está cifrado";
    return false;
  }
  // An unknown packed size counts as 0, so any such entry above 1 MiB then fails the ratio test.
  const uint64_t comprimido = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
  // Entries up to 1 MiB skip the ratio test. For example, 2 MiB packed into 10 KiB is refused,
  // since 2097152 > 10240 × 100 = 1024000.
  if (st.size > kMaxEntryBytes || (st.size > 1024 * 1024 && st.size > comprimido * kMaxRatio)) {
    error = "la parte " + nombre + " es demasiado grande";
    return false;
  }
  zip_file_t* archivo = zip_fopen_index(zip_, indice, 0);
  if (!archivo) {
    error = "la parte " + nombre + " no se puede leer";
    return false;
  }
  // Never more than the declared size is kept, whatever the stream holds.
  datos.resize(st.size);
  zip_uint64_t leidos = 0;
  bool bien = true;
  while (leidos < st.size) {
    // zip_fread may return fewer bytes than asked, so the loop continues until the declared size
    // is reached or a read gives nothing.
    const zip_int64_t n = zip_fread(archivo, datos.data() + leidos, st.size - leidos);
    if (n <= 0) {
      bien = false;
      break;
    }
    leidos += static_cast<zip_uint64_t>(n);
  }
  char sobra;
  // If one more byte can be read, the stream is longer than declared and the entry is treated as
  // damaged.
  if (bien && zip_fread(archivo, &sobra, 1) != 0) bien = false;
  zip_fclose(archivo);
  if (!bien) {
    datos.clear();
    error = "la parte " + nombre + " está dañada";
    return false;
  }
  return true;
}

namespace {

// Returns the value of a hexadecimal digit in either case, or -1 for any other character.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ResolverEntrada(const std::string& base, const std::string& href) {
  std::string ruta = href.substr(0, href.find('#'));
  // A ':' anywhere in the path counts as a scheme, so such an href resolves to empty.
  if (ruta.empty() || ruta[0] == '/' || ruta.find(':') != std::string::npos) return {};
  std::string decodificada;
  for (size_t i = 0; i < ruta.size(); ++i) {
    // A '%' not followed by two hex digits is kept as it is.
    if (ruta[i] == '%' && i + 2 < ruta.size() && Hex(ruta[i + 1]) >= 0 && Hex(ruta[i + 2]) >= 0) {
      decodificada += static_cast<char>(Hex(ruta[i + 1]) * 16 + Hex(ruta[i + 2]));
      i += 2;
    } else {
      decodificada += ruta[i];
    }
  }
  // For example, base "OPS/book.opf" with href "../img/a%20b.png#x" becomes "OPS/../img/a b.png"
  // and then "img/a b.png".
  const size_t barra = base.rfind('/');
  std::string completa = (barra == std::string::npos ? std::string() : base.substr(0, barra + 1)) + decodificada;
  std::vector<std::string> partes;
  size_t inicio = 0;
  // The `<=` lets the segment after the last '/' be read; empty and "." segments are dropped.
  while (inicio <= completa.size()) {
    size_t fin = completa.find('/', inicio);
    if (fin == std::string::npos) fin = completa.size();
    const std::string parte = completa.substr(inicio, fin - inicio);
    if (parte == "..") {
      // A ".." climbing above the container's root makes the whole result empty.
      if (partes.empty()) return {};
      partes.pop_back();
    } else if (!parte.empty() && parte != ".") {
      partes.push_back(parte);
    }
    inicio = fin + 1;
  }
  std::string resultado;
  for (const std::string& parte : partes) resultado += (resultado.empty() ? "" : "/") + parte;
  return resultado;
}

}  // namespace text::books
