/*
 * Speaks text with espeak-ng into a WAV file. ElMotor sets the engine up once, on first use: it
 * registers SalidaWav::AlSintetizar as the sample callback and builds the voice list. A VozEspeak
 * opens a file with a zero-size header. Speak then runs synchronous synthesis under the shared
 * lock and passes itself as user data, so each sample block reaches Escribir. CerrarWav rewrites
 * the header with the byte count in bytes_, while fallo_ and interrumpida_ carry write failures
 * and interruptions from the callback back to Speak.
 */
#include "audio/voz_sistema.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/codepage.h"

namespace audio {

// Routes the synthesizer's samples to the object that speaks.
class SalidaWav {
 public:
  // espeak-ng calls this during espeak_Synth with the user_data given there; returning 1 makes it
  // abort synthesis, 0 lets it continue, and a missing object or empty block simply continues.
  static int AlSintetizar(short* muestras, int n, espeak_EVENT* eventos) {
    auto* voz = static_cast<VozEspeak*>(eventos ? eventos->user_data : nullptr);
    if (voz == nullptr || muestras == nullptr || n <= 0) return 0;
    return voz->Escribir(muestras, static_cast<size_t>(n)) ? 0 : 1;
  }
};

namespace {

// The voices the language modules use, by the name espeak-ng selects them.
constexpr std::array<const char*, 7> kVariantes = {"es", "it", "fr", "de", "en", "en-us", "pt-br"};
// Appended to a module's name to select espeak-ng's female variant, e.g. "es" becomes "es+f3".
constexpr char kVarianteMujer[] = "+f3";
constexpr size_t kCabecera = 44;

struct Motor {
  std::mutex uso;  // held for every call into espeak-ng after the start
  // True only when espeak-ng started at kMuestreoVozSistema and at least one voice was found.
  bool registrada = false;
  std::vector<VozSistema> voces;
};

std::string ConBlancos(std::string s) {
  std::replace(s.begin(), s.end(), '_', ' ');
  return s;
}

std::vector<VozSistema> ListarVoces() {
  // The file each module's name selects, then espeak-ng's own list in its
  // order, keeping those files.
  std::vector<std::pair<std::string, std::string>> archivos;  // identifier, variant
  for (const char* v : kVariantes) {
    if (espeak_SetVoiceByName(v) != EE_OK) continue;
    const espeak_VOICE* actual = espeak_GetCurrentVoice();
    if (actual && actual->identifier) archivos.emplace_back(actual->identifier, v);
  }
  std::vector<VozSistema> voces;
  const espeak_VOICE** lista = espeak_ListVoices(nullptr);
  for (size_t i = 0; lista && lista[i]; ++i) {
    const espeak_VOICE* v = lista[i];
    if (!v->identifier || !v->name || std::strncmp(v->identifier, "mb/", 3) == 0) continue;
    const auto it = std::find_if(archivos.begin(), archivos.end(),
                                 [&](const auto& a) { return a.first == v->identifier; });
    if (it == archivos.end()) continue;
    const std::string nombre = ConBlancos(v->name);
    // The listed voice keeps espeak-ng's gender (2 is female) and is selected by the module's
    // name, not by the file identifier.
    voces.push_back({nombre, kFabricanteEspeak, v->gender == 2 ? "Female" : "Male", it->second});
    voces.push_back({nombre + " (mujer)", kFabricanteEspeak, "Female", it->second + kVarianteMujer});
    // Erasing the match lets each recorded file yield at most one pair.
    archivos.erase(it);
  }
  return voces;
}

Motor& ElMotor() {
  // C++ runs this initialiser once even when threads reach it together; espeakINITIALIZE_DONT_EXIT
  // turns a missing data folder into an error result, and any result other than 22050 leaves
  // registrada false and the voice list empty.
  static Motor* motor = [] {
    auto* m = new Motor;  // never destroyed: espeak-ng is never stopped
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate == kMuestreoVozSistema) {
      espeak_SetSynthCallback(&SalidaWav::AlSintetizar);
      m->voces = ListarVoces();
      m->registrada = !m->voces.empty();
    }
    return m;
  }();
  return *motor;
}

void PonerLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PonerLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Header for `datos` sample bytes: e.g. 1000 bytes give 1036 at offset 4 and 1000 at offset 40,
// with byte rate 22050 × 2 = 44100 and block align 2.
std::array<uint8_t, kCabecera> Cabecera(uint32_t datos) {
  std::array<uint8_t, kCabecera> h{};
  std::memcpy(h.data(), "RIFF", 4);
  PonerLe32(h.data() + 4, 36 + datos);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  PonerLe32(h.data() + 16, 16);
  PonerLe16(h.data() + 20, 1);  // PCM
  PonerLe16(h.data() + 22, 1);  // mono
  PonerLe32(h.data() + 24, kMuestreoVozSistema);
  PonerLe32(h.data() + 28, kMuestreoVozSistema * 2);
  PonerLe16(h.data() + 32, 2);
  PonerLe16(h.data() + 34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  PonerLe32(h.data() + 40, datos);
  return h;
}

std::string ErrorDeEscritura(const std::string& ruta) { return "Error al escribir [" + ruta + "]"; }

}  // namespace

// Each step multiplies by 1.1: rate -3 gives 175 / 1.331 = 131.5, rounded to 131; anything above
// 10 is clamped to 10, giving 454.
int PalabrasPorMinuto(int rate) {
  rate = std::clamp(rate, -10, 10);
  return static_cast<int>(std::lround(175.0 * std::pow(1.1, rate)));
}

// Replaces controls (NUL and line breaks included), DEL and the five bytes Windows-1252 leaves
// undefined with single blanks before conversion.
std::string TextoParaVoz(std::string_view cp1252) {
  std::string limpio(cp1252);
  for (char& c : limpio) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) c = ' ';
  }
  return platform::AnsiToUtf8(limpio);
}

bool VozEspeak::Registrada() { return ElMotor().registrada; }

const std::vector<VozSistema>& VozEspeak::Voces() { return ElMotor().voces; }

// A close error is discarded here, as a destructor cannot report it.
VozEspeak::~VozEspeak() {
  std::string error;
  if (WavAbierto()) CerrarWav(error);
}

bool VozEspeak::Voice(int indice) {
  if (indice < 0 || indice >= static_cast<int>(Voces().size())) return false;
  voz_ = indice;
  return true;
}

// The header goes out with zero sizes for CerrarWav to rewrite; a failed create or write leaves no
// file open.
bool VozEspeak::AbrirWav(const std::string& ruta, std::string& error) {
  std::string ignorado;
  if (WavAbierto()) CerrarWav(ignorado);
  const auto h = Cabecera(0);
  if (!archivo_.Create(ruta) || !archivo_.Write(h.data(), h.size())) {
    archivo_.Close();
    error = ErrorDeEscritura(ruta);
    return false;
  }
  bytes_ = 0;
  fallo_ = false;
  return true;
}

bool VozEspeak::CerrarWav(std::string& error) {
  if (!WavAbierto()) return true;
  // Clamped so that 36 + size still fits the 32-bit RIFF field.
  const auto h = Cabecera(static_cast<uint32_t>(std::min<size_t>(bytes_, 0xFFFFFFFFu - 36)));
  // A failure during synthesis fails the close even when the header rewrite succeeds; the path is
  // taken before Close.
  const bool bien = !fallo_ && archivo_.WriteAt(0, h.data(), h.size());
  const std::string ruta = archivo_.path();
  archivo_.Close();
  if (!bien) error = ErrorDeEscritura(ruta);
  return bien;
}

// After the first failure or an interruption every later block is refused, and the false return
// makes AlSintetizar abort synthesis.
bool VozEspeak::Escribir(const int16_t* muestras, size_t n) {
  // WAV samples are little-endian, as this machine's are.
  if (fallo_ || interrumpida_ || !archivo_.Write(muestras, n * sizeof(int16_t))) {
    fallo_ = true;
    return false;
  }
  bytes_ += n * sizeof(int16_t);
  return true;
}

bool VozEspeak::Speak(std::string_view cp1252, std::string& error) {
  Motor& m = ElMotor();
  if (!m.registrada || voz_ >= static_cast<int>(m.voces.size())) {
    error = "Error: no hay voces del sistema";
    return false;
  }
  if (!WavAbierto()) {
    error = "Error: no hay archivo de sonido abierto";
    return false;
  }
  const std::string texto = TextoParaVoz(cp1252);
  {
    // Voice, rate and synthesis are held together under one lock because espeak-ng's current voice
    // and parameters are process-wide.
    std::lock_guard lock(m.uso);
    if (espeak_SetVoiceByName(m.voces[static_cast<size_t>(voz_)].variante.c_str()) != EE_OK) {
      error = "Error: la voz [" + m.voces[static_cast<size_t>(voz_)].nombre + "] no está disponible";
      return false;
    }
    espeak_SetParameter(espeakRATE, PalabrasPorMinuto(rate_), 0);
    // Never an end position: espeak-ng reads past the text with one.
    espeak_Synth(texto.c_str(), texto.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, this);
  }
  // With synchronous output every callback has run by here, so the flags are final; an
  // interruption also sets fallo_, so it is checked first to report as such.
  if (interrumpida_) {
    error = "Grabación interrumpida";
    return false;
  }
  if (fallo_) {
    error = ErrorDeEscritura(archivo_.path());
    return false;
  }
  return true;
}

}  // namespace audio
