// The rules of recording texts with the system's own voices, without the
// synthesizer: which conversion-list lines are such voices, where a text is
// cut into WAV files, what each WAV file is called, and which line is spoken
// next. The job (voz_sistema_trabajo.h) speaks what these rules hand it.
//
// A text is cut at marker lines "@@@": those of the text itself, or, when
// it has none, markers inserted after the first line end that follows a
// sentence end (".", "?" or "!") once more than `Fragmentos` bytes have
// passed since the last marker. A marker ends a WAV file, is never spoken,
// and the line after it opens the next one. Any line end counts (CR LF, LF
// or a lone CR) and is counted as the two bytes of CR LF, so a text cuts
// alike whatever its line ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace audio {
struct VozSistema;
}

namespace app {

inline constexpr char kMarcaFragmento[] = "@@@";
inline constexpr char kCaptionUsandoVoz[] = "ORBALINE - [Usando SAPI5]";

// Whether line `linea` of the conversion list is a voice of the system:
// after the converter's lines (or "Daisy2"), not beginning with "*",
// holding no "/".
bool EsLineaDeVozDelSistema(const std::vector<std::string>& lineas, int linea);
// Its voice: its position among those lines; -1 for any other line.
int VozDeLinea(const std::vector<std::string>& lineas, int linea);

// The names the list shows: each voice's name, its vendor and the blanks
// after it cut when the name begins with it.
std::vector<std::string> NombresDeVoces(const std::vector<audio::VozSistema>& voces);

// `VelSapi5` step 1..5 -> rate -3, -1, 1, 3, 5 (steps outside: 1).
int RateDeVelocidad(int vel_sapi5);

// The text with markers inserted (a text holding a "@@@" line is kept as
// it is), in one pass.
std::string MarcarFragmentos(const std::string& texto, size_t fragmentos);
// The lines of a text, split at any line end; a last line end opens no
// line of its own.
std::vector<std::string> LineasDeTexto(const std::string& texto);

struct OpcionesGrabacion {
  std::vector<std::string> textos;  // paths, in recording order
  std::string carpeta_wav;          // Temp/TMP3Temp
  long base = 0;                    // numbering base
  int digitos = 8;                  // `NNumNombreMP3`
  bool titulo_en_nombre = false;    // `TextoEnNombreMP3`
  size_t fragmentos = 20480;        // `Fragmentos`, bytes
  bool leer_titulo = true;          // `LeerTitulo` is 1
};

// One line to speak.
struct PasoGrabacion {
  std::string abrir;         // a new WAV file to open first (its path), or empty
  std::string texto;         // the line (Windows-1252)
  bool cerrar = false;       // the WAV file ends after it (the progress tone sounds)
  std::string etiqueta;      // the progress label once spoken: "45% 1 de 3"
};

class GrabacionConVoz {
 public:
  // `leer` gives a text's bytes; false when it cannot be read.
  using Lector = bool (*)(const std::string& ruta, std::string& bytes);
  GrabacionConVoz(OpcionesGrabacion opciones, Lector leer);

  // The next line, or none once every text is done. Empty texts make no
  // WAV file. Throws OrbalineError when a text cannot be read.
  std::optional<PasoGrabacion> Siguiente();

  // The WAV files made so far, by name ("0003.wav"), in order.
  const std::vector<std::string>& Lote() const { return lote_; }

 private:
  bool CargarTexto();  // false: the text is empty
  bool SaltarMarcas();  // false: nothing left to speak in this text
  void AbrirWav(PasoGrabacion& paso);

  OpcionesGrabacion o_;
  Lector leer_;
  std::vector<std::string> memo_;
  size_t linea_ = 0;
  size_t archivo_ = 0;
  long wavs_ = 0;
  std::string titulo_;
  std::vector<std::string> lote_;
};

}  // namespace app
