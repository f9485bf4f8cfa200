/*
 * Reads, writes and edits 16-bit mono PCM WAV files by walking RIFF chunks in their raw
 * little-endian bytes. LeerFormatoWav finds where the samples start and how many bytes of them the
 * file really holds, and NormalizarWav and AnadirWav both start from it. Normalising reads the
 * samples twice, once for the peak and once to scale them into a new file. Appending either
 * extends the old file in place and patches its two size fields, or, when a chunk follows the
 * samples, writes a new file and renames it over. CabeceraWav builds the 44-byte header of every
 * new file.
 */
#include "app/daisy/crear/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace app::crear {
namespace {

namespace fs = std::filesystem;

// Little-endian reads with no bounds check; callers make sure four or two bytes are there.
uint32_t U32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
// Appends little-endian, lowest byte first.
void Put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& b, uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}

constexpr char kNoEsWav[] = "no es un archivo WAV de 16 bits mono PCM";
// Enough of a file's start to reach its samples past the usual chunks.
constexpr size_t kInicioLeido = 64 * 1024;
// 1 MiB per read or write, an even count so blocks hold whole samples.
constexpr size_t kBloque = 1 << 20;

// Sets the message and returns false so each failure fits in one return statement.
bool Fallo(std::string& error, std::string texto) {
  error = std::move(texto);
  return false;
}

}  // namespace

bool LeerFormatoWav(std::string_view b, uint64_t largo_archivo, FormatoWav& f, std::string& error) {
  // The format is reset first so nothing from an earlier read survives a failure.
  f = {};
  // Only the "RIFF" and "WAVE" tags are checked; the RIFF size field is never read.
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return Fallo(error, kNoEsWav);
  bool fmt = false;
  uint64_t at = 12;
  // Each chunk needs its 8-byte header inside the bytes given. A data chunk lying beyond them,
  // such as past the first 64 KiB read from a file, counts as no WAV.
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const uint64_t size = U32(b, at + 4);
    const uint64_t cuerpo = at + 8;
    if (id == "fmt ") {
      // The first 16 bytes of the body must be present; any extension past them is skipped with
      // the rest of the chunk.
      if (size < 16 || cuerpo + 16 > b.size()) return Fallo(error, kNoEsWav);
      const uint16_t formato = U16(b, cuerpo);
      f.canales = U16(b, cuerpo + 2);
      f.tasa = static_cast<int>(U32(b, cuerpo + 4));
      f.bits = U16(b, cuerpo + 14);
      // Takes only PCM (format 1), one channel, 16 bits and a rate from 1 to 384000.
      if (formato != 1 || f.canales != 1 || f.bits != 16 || f.tasa <= 0 || f.tasa > 384000) {
        return Fallo(error, kNoEsWav);
      }
      fmt = true;
    } else if (id == "data") {
      // A data chunk is accepted only after a valid fmt chunk.
      if (!fmt) return Fallo(error, kNoEsWav);
      f.datos = cuerpo;
      const uint64_t hay = largo_archivo > cuerpo ? largo_archivo - cuerpo : 0;
      // The declared size is cut to what lies between the samples' start and the end of the file,
      // then to an even count: a 1000-byte size with the body at 56 in a 70-byte file gives 14.
      f.bytes = std::min(size, hay) & ~uint64_t{1};
      // Fewer bytes than a chunk header after the samples are no chunk.
      f.datos_al_final = cuerpo + size + (size & 1) + 8 > largo_archivo;
      return true;
    }
    // An odd-sized chunk is followed by one pad byte, so a 3-byte LIST chunk takes 12 bytes in
    // all. The offset is 64-bit, so a huge size moves it past the end and ends the loop.
    at = cuerpo + size + (size & 1);
  }
  return Fallo(error, kNoEsWav);
}

bool LeerFormatoWav(const std::string& ruta, FormatoWav& f, std::string& error) {
  std::ifstream in(ruta, std::ios::binary);
  if (!in) return Fallo(error, "no se puede leer");
  // Reads at most 64 KiB; a shorter file leaves the buffer cut to what was read.
  std::string inicio(kInicioLeido, '\0');
  in.read(inicio.data(), static_cast<std::streamsize>(inicio.size()));
  inicio.resize(static_cast<size_t>(in.gcount()));
  std::error_code ec;
  // The real file size lets the sample count be cut to what the file holds.
  const uint64_t largo = fs::file_size(ruta, ec);
  if (ec) return Fallo(error, "no se puede leer");
  return LeerFormatoWav(inicio, largo, f, error);
}

std::string CabeceraWav(int tasa, uint32_t bytes) {
  std::string h = "RIFF";
  // Layout: RIFF and its size, WAVE, a 16-byte fmt chunk with format 1, one channel, the rate, a
  // byte rate of rate * 2, block align 2 and 16 bits, then the data header: 44 bytes in all.
  Put32(h, 36 + bytes);
  h += "WAVEfmt ";
  Put32(h, 16);
  Put16(h, 1);
  Put16(h, 1);
  Put32(h, static_cast<uint32_t>(tasa));
  Put32(h, static_cast<uint32_t>(tasa) * 2);
  Put16(h, 2);
  Put16(h, 16);
  h += "data";
  Put32(h, bytes);
  return h;
}

std::string WavVacio(int tasa) {
  // RIFF counts 40 bytes, "data" two: the last two zero bytes lie past the
  // samples, as every new recording has always started.
  std::string b = CabeceraWav(tasa, 2);
  // 36 + 2 = 38 fits in the lowest byte of the RIFF size, so setting that byte alone makes the
  // size 40, and 8 + 40 = 48 bytes of file.
  b[4] = 40;
  return b + std::string(4, '\0');
}

// Floors the percentage of 32767 to two decimals: 16384 gives 50.00, 32767 gives 100.00, 3 gives
// 0.00.
double PicoPorcentaje(int mayor) { return std::floor(mayor * 10000.0 / 32767.0) / 100.0; }

double DivisorNormalizacion(double pico) {
  // A peak of zero, which includes any peak under 0.01 %, has no divisor.
  if (pico <= 0) return 0;
  constexpr double kObjetivo = 99.0;
  constexpr double kPaso = 0.0001;
  // The grid point the search stops at, found at once and then checked
  // against the search's own condition either side.
  long long k;
  // For a peak of 50 the estimate is floor(50 / 99.0001 / 0.0001) = 5050. Both checks keep it,
  // giving 0.505: the largest grid point whose quotient minus one step still reaches 99.
  if (kObjetivo >= pico) {
    // Down from 120: the first d with pico / d - 0.0001 >= objetivo.
    k = static_cast<long long>(std::floor(pico / (kObjetivo + kPaso) / kPaso));
    while (k > 1 && pico / ((k + 1) * kPaso) - kPaso >= kObjetivo) ++k;
    while (k > 1 && pico / (k * kPaso) - kPaso < kObjetivo) --k;
    // Keeps the divisor at least one step for peaks so small that the estimate floors to 0.
    if (k < 1) k = 1;
  } else {
    // Up from 0.0001: the first d with pico / d + 0.0001 <= objetivo.
    k = static_cast<long long>(std::ceil(pico / (kObjetivo - kPaso) / kPaso));
    while (k > 1 && pico / ((k - 1) * kPaso) + kPaso <= kObjetivo) --k;
    while (pico / (k * kPaso) + kPaso > kObjetivo) ++k;
  }
  // For a peak of 100 the other branch starts at ceil(10101.02) = 10102 and keeps it, giving
  // 1.0102: the smallest grid point whose quotient plus one step stays at or under 99.
  return k * kPaso;
}

ResultadoNormalizar NormalizarWav(const std::string& entrada, const std::string& salida, std::string& error) {
  FormatoWav f;
  if (!LeerFormatoWav(entrada, f, error)) return ResultadoNormalizar::kError;
  std::ifstream in(entrada, std::ios::binary);
  std::vector<int16_t> bloque(kBloque / 2);
  // Reads up to one block of samples. A short read sets the remaining count to zero so the calling
  // loop ends, and an odd trailing byte is dropped.
  auto leer = [&](uint64_t& quedan) -> size_t {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(quedan, kBloque));
    in.read(reinterpret_cast<char*>(bloque.data()), static_cast<std::streamsize>(n));
    const size_t leidos = static_cast<size_t>(in.gcount()) / 2;
    quedan = leidos * 2 == n ? quedan - n : 0;
    return leidos;
  };
  // abs of the widened value handles -32768, giving 32768.
  int mayor = 0;
  in.seekg(static_cast<std::streamoff>(f.datos));
  for (uint64_t quedan = f.bytes; quedan > 0;) {
    const size_t n = leer(quedan);
    for (size_t i = 0; i < n; ++i) mayor = std::max(mayor, std::abs(static_cast<int>(bloque[i])));
  }
  const double d = DivisorNormalizacion(PicoPorcentaje(mayor));
  // Silence returns before the output is opened, so no file is created.
  if (d <= 0) return ResultadoNormalizar::kSilencio;
  std::ofstream out(salida, std::ios::binary | std::ios::trunc);
  // The new header declares the sample bytes found in the input; chunks other than fmt and data
  // are not copied.
  out << CabeceraWav(f.tasa, static_cast<uint32_t>(f.bytes));
  // The first pass may have left end-of-file or fail flags set; they are cleared so the seek
  // works.
  in.clear();
  in.seekg(static_cast<std::streamoff>(f.datos));
  const double factor = 1.0 / d;
  for (uint64_t quedan = f.bytes; quedan > 0;) {
    const size_t n = leer(quedan);
    for (size_t i = 0; i < n; ++i) {
      // Nearest, halves away from zero.
      const double x = bloque[i] * factor;
      // Example: 100 with divisor 0.505 gives 198.02, which rounds to 198. Rounding away from zero
      // keeps -16384 and 16384 mirror images.
      const long v = static_cast<long>(x >= 0 ? x + 0.5 : x - 0.5);
      // Values past the 16-bit range are clamped instead of wrapping.
      bloque[i] = static_cast<int16_t>(std::clamp(v, -32768L, 32767L));
    }
    out.write(reinterpret_cast<const char*>(bloque.data()), static_cast<std::streamsize>(n * 2));
  }
  out.close();
  // A failed write removes the partial output, so no broken file is left behind.
  if (!out) {
    std::error_code ec;
    fs::remove(salida, ec);
    error = "no se puede escribir " + salida;
    return ResultadoNormalizar::kError;
  }
  return ResultadoNormalizar::kHecho;
}

namespace {

// Copies up to `bytes` in blocks and stops at a short read without failing; only the output
// stream's state decides the result.
bool CopiarMuestras(std::ifstream& in, uint64_t bytes, std::ostream& out) {
  std::vector<char> b(kBloque);
  while (bytes > 0) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(bytes, b.size()));
    in.read(b.data(), static_cast<std::streamsize>(n));
    const size_t leidos = static_cast<size_t>(in.gcount());
    out.write(b.data(), static_cast<std::streamsize>(leidos));
    if (leidos < n) break;
    bytes -= n;
  }
  return static_cast<bool>(out);
}

// Overwrites the four bytes at `at` with v, little-endian.
void Parchear(std::fstream& f, uint64_t at, uint32_t v) {
  std::string b;
  Put32(b, v);
  f.seekp(static_cast<std::streamoff>(at));
  f.write(b.data(), 4);
}

}  // namespace

bool AnadirWav(const std::string& destino, const std::string& grabacion, std::string& error) {
  FormatoWav viejo, nuevo;
  std::string e;
  if (!LeerFormatoWav(destino, viejo, e)) return Fallo(error, destino + ": " + e);
  if (!LeerFormatoWav(grabacion, nuevo, e)) return Fallo(error, grabacion + ": " + e);
  // Samples are copied as they are, so the rates must match.
  if (viejo.tasa != nuevo.tasa) return Fallo(error, "la grabación no tiene la frecuencia del archivo");
  uint64_t conservar = viejo.bytes;
  // Drops 3 ms of whole samples from the end of the old audio: at 8000 Hz that is 8000 * 3 / 1000
  // = 24 samples, or 48 bytes. Audio of 6 ms or less, such as a new 48-byte file, is kept whole.
  if (viejo.Milisegundos() > 6) conservar -= static_cast<uint64_t>(viejo.tasa) * 3 / 1000 * 2;
  std::ifstream in(grabacion, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(nuevo.datos));
  const uint64_t total = conservar + nuevo.bytes;
  // The sizes go into 32-bit fields, so the new end of the samples must fit; nothing is written
  // when it does not.
  if (total + viejo.datos > 0xFFFFFFFFull) return Fallo(error, "el archivo de sonido es demasiado grande");
  if (viejo.datos_al_final) {
    std::error_code ec;
    // Cutting the file to the kept samples drops the last 3 ms and any bytes after them before the
    // new samples are appended at the end.
    fs::resize_file(destino, viejo.datos + conservar, ec);
    if (ec) return Fallo(error, destino + ": " + ec.message());
    std::fstream out(destino, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(0, std::ios::end);
    if (!CopiarMuestras(in, nuevo.bytes, out)) return Fallo(error, "no se puede escribir " + destino);
    // The RIFF size counts everything after its own 8 bytes; the data size sits in the 4 bytes
    // just before the samples.
    Parchear(out, 4, static_cast<uint32_t>(viejo.datos + total - 8));
    Parchear(out, viejo.datos - 4, static_cast<uint32_t>(total));
    out.close();
    return out ? true : Fallo(error, "no se puede escribir " + destino);
  }
  // A chunk follows the samples: a new plain file, renamed over.
  const std::string temporal = destino + ".nuevo";
  {
    // The enclosing block closes both streams before the rename.
    std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
    std::ifstream viejo_in(destino, std::ios::binary);
    viejo_in.seekg(static_cast<std::streamoff>(viejo.datos));
    out << CabeceraWav(viejo.tasa, static_cast<uint32_t>(total));
    if (!CopiarMuestras(viejo_in, conservar, out) || !CopiarMuestras(in, nuevo.bytes, out)) {
      std::error_code ec;
      fs::remove(temporal, ec);
      return Fallo(error, "no se puede escribir " + destino);
    }
  }
  std::error_code ec;
  // The rename replaces the old file; on failure the temporary copy is removed and the old file
  // stays.
  fs::rename(temporal, destino, ec);
  if (ec) {
    fs::remove(temporal, ec);
    return Fallo(error, destino + ": " + ec.message());
  }
  return true;
}

}  // namespace app::crear
