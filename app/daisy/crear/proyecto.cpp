/*
 * Keeps a book project on disk as plain files: a folder per title holding sound files, a hidden
 * ncc.obj of navigation lines and one hidden .obj of clip lines per sound base. Free functions
 * list, name and create projects and sounds. Proyecto reads both text files whole, edits them as
 * vectors of lines and writes them back through Guardar. Each clip line and its ncc.obj line start
 * with the same key, and Datos, EliminarUltimaEntrada and OlvidarSonido match on that key. A WAV
 * and an MP3 of the same base share one .obj, because every name is built from Base.
 */
#include "app/daisy/crear/proyecto.h"

#include <algorithm>
#include <filesystem>

#include "app/core/orbaline_error.h"
#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/codepage.h"

namespace app::crear {
namespace {

namespace fs = std::filesystem;

// Lowercases byte by byte; the cast to unsigned char keeps bytes above 127 valid for std::tolower.
std::string Minusculas(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Returns the text from the last '.' on, lowercased, so "Voz.MP3" gives ".mp3"; a name without a
// dot gives an empty string.
std::string Extension(const std::string& nombre) {
  const size_t punto = nombre.rfind('.');
  return punto == std::string::npos ? std::string() : Minusculas(nombre.substr(punto));
}

bool CuatroDigitos(const std::string& base) {
  return base.size() == 4 && std::all_of(base.begin(), base.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Any error while checking counts as absent.
bool Existe(const std::string& ruta) {
  std::error_code ec;
  return fs::exists(ruta, ec);
}

// The clip's start, read back from its clip-begin text.
long long Principio(const std::string& clip) {
  // Offset 16 below is the length of this marker, so parsing starts at the first digit. A clip
  // without the marker starts at 0.
  const size_t at = clip.find("clip-begin=\"npt=");
  if (at == std::string::npos) return 0;
  long long ms = 0;
  int decimales = -1;
  // Digits past the third decimal are skipped, and the integer part stops growing at 2^50 so the
  // value cannot overflow; the first other character ends the number.
  for (size_t i = at + 16; i < clip.size(); ++i) {
    const char c = clip[i];
    if (c == '.') {
      decimales = 0;
    } else if (c >= '0' && c <= '9' && decimales < 3 && ms < (1LL << 50)) {
      ms = ms * 10 + (c - '0');
      if (decimales >= 0) ++decimales;
    } else if (c < '0' || c > '9') {
      break;
    }
  }
  // Pads to milliseconds: "83.25s" reads 8325 with two decimals and becomes 83250; "12s" has no
  // decimals and becomes 12000.
  for (int d = std::max(decimales, 0); d < 3; ++d) ms *= 10;
  return ms;
}

}  // namespace

// Only directories whose names do not start with '.' count, so loose files and hidden folders are
// left out. Sorting is by bytes.
std::vector<std::string> ListarProyectos(const std::string& carpeta) {
  std::vector<std::string> nombres;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(carpeta, ec)) {
    const std::string nombre = e.path().filename().string();
    if (!nombre.empty() && nombre[0] != '.' && e.is_directory(ec)) nombres.push_back(nombre);
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

bool TituloValido(const std::string& titulo) {
  return !titulo.empty() && titulo[0] != '.' && titulo.find('/') == std::string::npos &&
         titulo.find("..") == std::string::npos && titulo.find('\0') == std::string::npos;
}

// The title is checked before any path is built from it. Anything already at the path, folder or
// file, gives kExiste and is left untouched.
NuevoProyecto CrearProyecto(const std::string& carpeta_proyectos, const std::string& titulo) {
  if (!TituloValido(titulo)) throw OrbalineError(kErrorCarpetaProyectos);
  const std::string carpeta = carpeta_proyectos + "/" + titulo;
  if (Existe(carpeta)) return NuevoProyecto::kExiste;
  std::error_code ec;
  fs::create_directories(carpeta, ec);
  // ncc.obj is created empty so later reads find a file. A failed folder or file write throws the
  // same error as a bad title.
  if (ec || platform::ReplaceFile(carpeta + "/" + kNccObj, "") != 0) throw OrbalineError(kErrorCarpetaProyectos);
  platform::SetAttributes(carpeta + "/" + kNccObj, platform::kAttrHidden);
  return NuevoProyecto::kCreado;
}

std::vector<std::string> ListarSonidos(const std::string& carpeta) {
  std::vector<std::string> nombres;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(carpeta, ec)) {
    const std::string nombre = e.path().filename().string();
    // Hidden names and non-regular files are skipped; the extension test below is
    // case-insensitive.
    if (nombre.empty() || nombre[0] == '.' || !e.is_regular_file(ec)) continue;
    const std::string ext = Extension(nombre);
    // Any MP3 is a sound, but a WAV only when its base is exactly four ASCII digits, so "nota.wav"
    // is left out.
    if (ext == ".mp3" || (ext == ".wav" && CuatroDigitos(Base(nombre)))) nombres.push_back(nombre);
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

std::string SiguienteWav(const std::string& carpeta) {
  // Tries 0000 to 9999 in order and takes the first base that is free as both .wav and .mp3; with
  // 0000.wav and 0001.mp3 present it returns "0002.wav". Returns an empty string when all 10000
  // are taken.
  for (int n = 0; n < 10000; ++n) {
    char base[16];
    std::snprintf(base, sizeof base, "%04d", n);
    if (!Existe(carpeta + "/" + base + ".wav") && !Existe(carpeta + "/" + base + ".mp3")) {
      return std::string(base) + ".wav";
    }
  }
  return {};
}

// Cuts at the last '.', so "a.b.wav" gives "a.b"; a name without a dot is returned whole.
std::string Base(const std::string& sonido) {
  const size_t punto = sonido.rfind('.');
  return punto == std::string::npos ? sonido : sonido.substr(0, punto);
}
std::string NombreObj(const std::string& sonido) { return Base(sonido) + ".obj"; }
std::string NombreBak(const std::string& sonido) { return Base(sonido) + ".bak"; }
bool EsWav(const std::string& sonido) { return Extension(sonido) == ".wav"; }

// Trailing slashes are dropped so Ruta never builds "//"; a lone "/" is kept.
Proyecto::Proyecto(std::string carpeta) : carpeta_(std::move(carpeta)) {
  while (carpeta_.size() > 1 && carpeta_.back() == '/') carpeta_.pop_back();
}

// A missing or unreadable file yields empty text and so no lines; the read's result is not
// checked.
std::vector<std::string> Proyecto::LineasNcc() const {
  std::string texto;
  platform::ReadWholeFile(Ruta(kNccObj), texto);
  return Lineas(texto);
}

std::vector<std::string> Proyecto::LineasObj(const std::string& sonido) const {
  std::string texto;
  platform::ReadWholeFile(Ruta(NombreObj(sonido)), texto);
  return Lineas(texto);
}

// Attributes are cleared before the file is replaced. The hidden flag is set again only after a
// successful write; on failure the path goes into the thrown message.
void Proyecto::Guardar(const std::string& nombre, const std::vector<std::string>& lineas) const {
  const std::string ruta = Ruta(nombre);
  platform::SetAttributes(ruta, 0);
  if (platform::ReplaceFile(ruta, UnirLineas(lineas)) != 0) {
    throw OrbalineError("Error: no puedo guardar " + ruta);
  }
  platform::SetAttributes(ruta, platform::kAttrHidden);
}

// For each clip, the first ncc.obj line that starts with the clip's key and is recognised by
// TipoDeLinea names the entry. Clips with an empty key or no such line are left out. The start
// comes from the clip's own clip-begin.
std::vector<DatoActual> Proyecto::Datos(const std::string& sonido) const {
  const std::vector<std::string> ncc = LineasNcc();
  std::vector<DatoActual> datos;
  for (const std::string& clip : LineasObj(sonido)) {
    const std::string clave = ClaveDeLinea(clip);
    if (clave.empty()) continue;
    for (const std::string& entrada : ncc) {
      TipoEntrada tipo;
      int nivel;
      if (entrada.starts_with(clave) && TipoDeLinea(entrada, tipo, nivel)) {
        datos.push_back({clave, NombreEntrada(tipo, nivel), Principio(clip)});
        break;
      }
    }
  }
  return datos;
}

Anadido Proyecto::AnadirEntrada(const std::string& sonido, TipoEntrada tipo, int nivel, const std::string& texto,
                                long long ms) {
  std::vector<std::string> ncc = LineasNcc();
  std::vector<std::string> obj = LineasObj(sonido);
  while (!obj.empty() && obj.back().empty()) obj.pop_back();
  // A time equal to the last clip's start is allowed; only an earlier one is refused, with nothing
  // written.
  if (!obj.empty() && ms < Principio(obj.back())) return Anadido::kAntesDelAnterior;
  // The new key is chosen against the whole ncc.obj text, so it is free among the entries of every
  // sound.
  const std::string clave = ClaveLibre(UnirLineas(ncc));
  if (clave.empty()) return Anadido::kSinClave;
  const std::string smil = Minusculas(NombreObj(sonido));
  ncc.push_back(clave + PlantillaEntrada(tipo, nivel, smil, TextoEntrada(texto)));
  const std::string tiempo = TextoTiempo(ms);
  if (!obj.empty()) {
    std::string& anterior = obj.back();
    const size_t at = anterior.find(kMarcaFinal);
    // Closes the previous clip by turning its first kMarcaFinal into the new start, so with clips
    // at 0 and 83250 ms the first one ends at "83.250".
    if (at != std::string::npos) anterior.replace(at, std::string(kMarcaFinal).size(), tiempo);
  }
  // The clip names the lowercased base with ".mp3" even when the sound is a WAV.
  obj.push_back(clave + PlantillaClip(Minusculas(Base(sonido)) + ".mp3", tiempo));
  // ncc.obj is written before the .obj; if the second Guardar throws, ncc.obj already holds the
  // new entry.
  Guardar(kNccObj, ncc);
  Guardar(NombreObj(sonido), obj);
  return Anadido::kHecho;
}

bool Proyecto::EliminarUltimaEntrada(const std::string& sonido) {
  std::vector<std::string> obj = LineasObj(sonido);
  while (!obj.empty() && obj.back().empty()) obj.pop_back();
  if (obj.empty()) return false;
  const std::string clave = ClaveDeLinea(obj.back());
  obj.pop_back();
  if (!obj.empty()) {
    std::string& ultimo = obj.back();
    // Reopens the clip that is now last: the text between kFinClip and the next 's' becomes
    // kMarcaFinal, so clip-end="npt=83.250s" turns back to %final%. Nothing changes when either
    // piece is missing.
    const size_t at = ultimo.find(kFinClip);
    if (at != std::string::npos) {
      const size_t desde = at + std::string(kFinClip).size();
      const size_t hasta = ultimo.find('s', desde);
      if (hasta != std::string::npos) ultimo.replace(desde, hasta - desde, kMarcaFinal);
    }
  }
  Guardar(NombreObj(sonido), obj);
  // Every ncc.obj line starting with the removed clip's key goes; a clip without a key leaves
  // ncc.obj untouched.
  if (!clave.empty()) {
    std::vector<std::string> ncc = LineasNcc();
    std::erase_if(ncc, [&](const std::string& l) { return l.starts_with(clave); });
    Guardar(kNccObj, ncc);
  }
  return true;
}

void Proyecto::OlvidarSonido(const std::string& sonido) {
  // The twin is the same base with the other extension: "0000.wav" pairs with "0000.mp3" and back.
  const std::string gemelo = Base(sonido) + (EsWav(sonido) ? ".mp3" : ".wav");
  const bool hay_gemelo = Existe(Ruta(gemelo));
  std::error_code ec;
  // The .bak is the WAV's safety copy: it stays while that WAV does.
  if (!(hay_gemelo && EsWav(gemelo))) fs::remove(Ruta(NombreBak(sonido)), ec);
  // A twin still reads the shared .obj, so the .obj and ncc.obj are left as they are.
  if (hay_gemelo) return;
  // The clip keys are gathered before the .obj is removed, because ncc.obj lines are matched on
  // them afterwards.
  std::vector<std::string> claves;
  for (const std::string& clip : LineasObj(sonido)) {
    const std::string clave = ClaveDeLinea(clip);
    if (!clave.empty()) claves.push_back(clave);
  }
  platform::SetAttributes(Ruta(NombreObj(sonido)), 0);
  fs::remove(Ruta(NombreObj(sonido)), ec);
  // The leading quote and trailing '#' keep "cap1.obj" from matching inside "xcap1.obj#".
  const std::string referencia = "\"" + Minusculas(NombreObj(sonido)) + "#";
  std::vector<std::string> ncc = LineasNcc();
  // A line goes when it references this .obj or when its key is one of the clips' keys; the key
  // match catches entries whose line carries no reference.
  std::erase_if(ncc, [&](const std::string& l) {
    if (l.find(referencia) != std::string::npos) return true;
    const std::string clave = ClaveDeLinea(l);
    return !clave.empty() && std::find(claves.begin(), claves.end(), clave) != claves.end();
  });
  Guardar(kNccObj, ncc);
}

}  // namespace app::crear
