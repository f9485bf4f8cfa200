// The WAV files of a book project: 16-bit mono PCM, read by their chunks
// (a "fmt " and a "data" chunk anywhere after "WAVE", others skipped), the
// 48-byte file a new recording starts from, appending a recording, and
// normalising to 99 % of full scale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app::crear {

struct FormatoWav {
  int tasa = 0;            // samples per second
  int canales = 0;
  int bits = 0;
  uint64_t datos = 0;      // where the samples start
  uint64_t bytes = 0;      // bytes of samples (cut to what the file holds)
  bool datos_al_final = false;  // no chunk follows the samples
  long long Milisegundos() const { return tasa > 0 ? static_cast<long long>(bytes / 2 * 1000 / tasa) : 0; }
};

// Reads the chunks of WAV bytes (the start of a file is enough). False with
// `error` set when it is not a 16-bit mono PCM WAV file.
bool LeerFormatoWav(std::string_view bytes, uint64_t largo_archivo, FormatoWav& formato, std::string& error);
bool LeerFormatoWav(const std::string& ruta, FormatoWav& formato, std::string& error);

// The 44-byte header of 16-bit mono PCM at `tasa` with `bytes` of samples.
std::string CabeceraWav(int tasa, uint32_t bytes);
// A new recording's file: the header and one silent sample (48 bytes).
std::string WavVacio(int tasa);

// The divisor for a peak given as a percentage of 32767 (cut to two
// decimals), searched on a 0.0001 grid so that peak / divisor comes to 99.
// 0 for a peak of 0.
double DivisorNormalizacion(double pico_porcentaje);
// The peak of the largest absolute sample value, as that percentage.
double PicoPorcentaje(int mayor_muestra);

enum class ResultadoNormalizar { kHecho, kSilencio, kError };
// Writes `salida` (a new 44-byte-header WAV) from `entrada` normalised;
// silence leaves nothing written (kSilencio). `error` says why on kError.
ResultadoNormalizar NormalizarWav(const std::string& entrada, const std::string& salida, std::string& error);

// Appends the samples of the recording `grabacion` to `destino` in place:
// the old samples are cut 3 ms short when they last above 6 ms, sizes are
// patched. Both must be 16-bit mono PCM at the same rate. When a chunk
// follows the old samples the file is written anew and renamed over.
bool AnadirWav(const std::string& destino, const std::string& grabacion, std::string& error);

}  // namespace app::crear
