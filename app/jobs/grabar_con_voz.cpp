/*
 * Turns a list of texts into spoken lines for the system voices, grouped into WAV files.
 * `Siguiente` loads one text at a time through the reader, inserts markers with
 * `MarcarFragmentos`, splits it with `LineasDeTexto` into `memo_`, then hands out one line per
 * call. A marker after a spoken line closes the current WAV, and the next spoken line opens a new
 * one through `AbrirWav`. `memo_` is empty between texts, `linea_` is the next line to speak and
 * `archivo_` the text in hand. The free helpers serve the voice list: which lines are system
 * voices, their shown names and their speed.
 */
#include "app/jobs/grabar_con_voz.h"

#include <array>
#include <utility>

#include "app/dispatch/conversion_list.h"
#include "app/dispatch/work.h"
#include "audio/renumerar_mp3.h"
#include "audio/voz_sistema.h"
#include "platform/paths.h"

namespace app {
namespace {

bool EsFinDeFrase(char c) { return c == '.' || c == '?' || c == '!'; }

bool TieneMarca(const std::vector<std::string>& lineas) {
  for (const std::string& l : lineas)
    if (l == kMarcaFragmento) return true;
  return false;
}

}  // namespace

bool EsLineaDeVozDelSistema(const std::vector<std::string>& lineas, int linea) {
  if (linea < 1 || linea >= static_cast<int>(lineas.size())) return false;
  const std::string& texto = lineas[static_cast<size_t>(linea)];
  if (texto.empty() || texto[0] == '*' || texto.find('/') != std::string::npos) return false;
  return texto != kLineaDaisy && !EsLineaDelConversor(texto);
}

int VozDeLinea(const std::vector<std::string>& lineas, int linea) {
  if (!EsLineaDeVozDelSistema(lineas, linea)) return -1;
  int voz = 0;
  for (int i = 1; i < linea; ++i)
    if (EsLineaDeVozDelSistema(lineas, i)) ++voz;
  return voz;
}

// Only a leading vendor is cut: "eSpeak NG  Spanish" with vendor "eSpeak NG" gives "Spanish", both
// blanks dropped. A name not starting with its vendor, or one with no vendor, is kept whole.
std::vector<std::string> NombresDeVoces(const std::vector<audio::VozSistema>& voces) {
  std::vector<std::string> nombres;
  for (const audio::VozSistema& v : voces) {
    std::string nombre = v.nombre;
    if (!v.fabricante.empty() && nombre.rfind(v.fabricante, 0) == 0) {
      size_t i = v.fabricante.size();
      while (i < nombre.size() && nombre[i] == ' ') ++i;
      nombre.erase(0, i);
    }
    nombres.push_back(std::move(nombre));
  }
  return nombres;
}

// Step 3 reads index 2 and gives 1; step 0 or 9 falls back to index 0 and gives -3.
int RateDeVelocidad(int vel_sapi5) {
  constexpr std::array<int, 5> kRates = {-3, -1, 1, 3, 5};
  return vel_sapi5 >= 1 && vel_sapi5 <= 5 ? kRates[static_cast<size_t>(vel_sapi5 - 1)] : kRates[0];
}

// CR LF is taken as one end, and a lone CR or LF as one each: "a\r\n\r\nb" gives "a", "", "b". The
// loop stops once `i` reaches the size, so an empty text gives no lines.
std::vector<std::string> LineasDeTexto(const std::string& texto) {
  std::vector<std::string> lineas;
  size_t i = 0;
  while (i < texto.size()) {
    const size_t fin = texto.find_first_of("\r\n", i);
    if (fin == std::string::npos) {
      lineas.push_back(texto.substr(i));
      break;
    }
    lineas.push_back(texto.substr(i, fin - i));
    i = fin + (texto[fin] == '\r' && fin + 1 < texto.size() && texto[fin + 1] == '\n' ? 2 : 1);
  }
  return lineas;
}

std::string MarcarFragmentos(const std::string& texto, size_t fragmentos) {
  if (TieneMarca(LineasDeTexto(texto))) return texto;
  std::string marcado;
  // Reserves room for about one five-byte "@@@\r\n" per fragment.
  marcado.reserve(texto.size() + (texto.size() / (fragmentos + 1) + 1) * 5);
  size_t i = 0;
  // Bytes since the last marker, every line end counted as CR LF, so that
  // a text cuts alike whatever its line ends.
  size_t pasados = 0;
  while (i < texto.size()) {
    const size_t fin = texto.find_first_of("\r\n", i);
    if (fin == std::string::npos) {
      marcado.append(texto, i, std::string::npos);
      break;
    }
    const size_t siguiente = fin + (texto[fin] == '\r' && fin + 1 < texto.size() && texto[fin + 1] == '\n' ? 2 : 1);
    marcado.append(texto, i, siguiente - i);
    // `fin - i` is the line without its end, so adding 2 charges every end as CR LF.
    pasados += fin - i + 2;
    // `fin > 0` keeps the look-back inside the text. `siguiente < texto.size()` puts no marker
    // after the last line, which would open a WAV with nothing to speak. With 8192 and 50-byte
    // lines, the marker follows the first sentence end after about 164 lines.
    if (fin > 0 && EsFinDeFrase(texto[fin - 1]) && siguiente < texto.size() && pasados > fragmentos) {
      marcado += kMarcaFragmento;
      marcado += "\r\n";
      pasados = 0;
    }
    i = siguiente;
  }
  return marcado;
}

GrabacionConVoz::GrabacionConVoz(OpcionesGrabacion opciones, Lector leer) : o_(std::move(opciones)), leer_(leer) {}

// Needs `archivo_` inside `textos`. It returns false only when the text has no lines at all.
bool GrabacionConVoz::CargarTexto() {
  const std::string& ruta = o_.textos[archivo_];
  std::string bytes;
  if (!leer_(ruta, bytes)) throw OrbalineError("Error: no puedo leer [" + ruta + "]");
  titulo_ = platform::StripExtension(platform::FileNameOf(ruta));
  memo_ = LineasDeTexto(MarcarFragmentos(bytes, o_.fragmentos));
  linea_ = 0;
  return !memo_.empty();
}

bool GrabacionConVoz::SaltarMarcas() {
  // A marker is never spoken: it becomes a blank line.
  while (linea_ < memo_.size() && memo_[linea_] == kMarcaFragmento) memo_[linea_++] = " ";
  return linea_ < memo_.size();
}

void GrabacionConVoz::AbrirWav(PasoGrabacion& paso) {
  // `wavs_` counts the closed WAVs, so the opening one is numbered `base` plus that count: base 3
  // with two closed gives 0005.
  std::string nombre = audio::NumeroRelleno(o_.base + wavs_, o_.digitos);
  if (o_.titulo_en_nombre) nombre = titulo_ + " - " + nombre;
  nombre += ".wav";
  lote_.push_back(nombre);
  paso.abrir = platform::JoinPath(o_.carpeta_wav, nombre);
  // The title line always goes at index 1, counted from the text's start. For a WAV opened after a
  // marker, `linea_` is past 1, so the insertion shifts the lines down by one: the blank that
  // replaced the marker comes next, and this title is never spoken. `lote_.size()` numbers the
  // title across all texts, not within one.
  if (o_.leer_titulo)
    memo_.insert(memo_.begin() + 1, titulo_ + " " + std::to_string(lote_.size()));
}

std::optional<PasoGrabacion> GrabacionConVoz::Siguiente() {
  while (archivo_ < o_.textos.size()) {
    PasoGrabacion paso;
    // An empty `memo_` means no text is loaded. A text that is empty or holds only markers is
    // dropped, and the loop moves on to the next.
    if (memo_.empty()) {
      if (!CargarTexto() || !SaltarMarcas()) {
        memo_.clear();
        ++archivo_;  // an empty text makes no WAV file
        continue;
      }
      AbrirWav(paso);
    } else if (memo_[linea_] == kMarcaFragmento) {
      if (!SaltarMarcas()) {
        memo_.clear();
        ++archivo_;
        continue;
      }
      AbrirWav(paso);
    }
    paso.texto = memo_[linea_];
    paso.etiqueta = std::to_string((linea_ + 1) * 100 / memo_.size()) + "% " + std::to_string(archivo_ + 1) +
                    " de " + std::to_string(o_.textos.size());
    ++linea_;
    // The WAV closes when the following line is a marker or the text ends. Only at the text's end
    // is `memo_` cleared, so the next call loads the next text.
    if (linea_ >= memo_.size() || memo_[linea_] == kMarcaFragmento) {
      paso.cerrar = true;
      ++wavs_;
      if (linea_ >= memo_.size()) {
        memo_.clear();
        ++archivo_;
      }
    }
    return paso;
  }
  return std::nullopt;
}

}  // namespace app
