#include "app/daisy/escucha.h"

#include <algorithm>
#include <filesystem>

#include "app/core/orbaline_error.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/volumes.h"

namespace app {
namespace {

constexpr char kExtension[] = ".mp3";

struct Archivo {
  long long numero;
  std::string nombre;
};

bool Existe(const std::string& ruta) {
  std::error_code ec;
  return std::filesystem::is_regular_file(ruta, ec);
}

}  // namespace

long long NumeroDeArchivo(const std::string& nombre) {
  const std::string ext = platform::ExtensionOf(nombre);
  if (ext != kExtension) return -1;
  std::string base = nombre.substr(0, nombre.size() - ext.size());
  if (const size_t guion = base.find(" - ", 1); guion != std::string::npos) base.erase(0, guion + 3);
  // More digits than a long long holds are no number a player's folder
  // uses; leading zeros are padding.
  const size_t cifras = base.find_first_not_of('0');
  if (base.empty() || base.find_first_not_of("0123456789") != std::string::npos ||
      (cifras != std::string::npos && base.size() - cifras > 18)) {
    return -1;
  }
  return cifras == std::string::npos ? 0 : std::stoll(base.substr(cifras));
}

bool HayArchivosDePrueba(const std::string& carpeta, const std::vector<std::string>& extensiones) {
  if (carpeta.empty()) return false;
  for (const std::string& ext : extensiones)
    if (!platform::ListMatching(carpeta, "*000" + ext).empty()) return true;
  return false;
}

Escucha::Escucha(ServiciosEscucha servicios, const std::string& carpeta_prueba, const std::string& carpeta)
    : s_(std::move(servicios)) {
  Listar(carpeta_prueba, carpeta);
  reanudar_linea_ = s_.ajustes.NumUltRepSon;
  reanudar_segundo_ = s_.ajustes.PosUltRepSon;
  if (reanudar_linea_ > -1 && reanudar_linea_ < static_cast<int>(lista_.size())) linea_ = reanudar_linea_;
}

Escucha::~Escucha() {
  if (!abierto_.empty()) s_.reproductor.Cerrar();
}

void Escucha::Listar(const std::string& carpeta_prueba, const std::string& carpeta) {
  prueba_ = HayArchivosDePrueba(carpeta_prueba, {".mp3", ".wav"});
  const std::string listada = prueba_ ? carpeta_prueba : carpeta;
  if (platform::DriveTypeOf(listada) > platform::kDriveFixed) throw OrbalineError(kEscuchaUnidadNoValida);

  std::vector<Archivo> archivos;
  for (std::string& nombre : platform::ListMatching(listada, "*.???")) {
    const long long numero = NumeroDeArchivo(nombre);
    if (numero >= 0) archivos.push_back({numero, std::move(nombre)});
  }
  std::sort(archivos.begin(), archivos.end(), [](const Archivo& a, const Archivo& b) {
    return a.numero != b.numero ? a.numero < b.numero : a.nombre < b.nombre;
  });
  for (const Archivo& a : archivos) {
    lista_.push_back(platform::JoinPath(listada, a.nombre));
    lineas_.push_back(std::to_string(a.numero) + platform::ExtensionOf(a.nombre));
  }
  if (lista_.empty()) {
    eliminar_ = false;
    throw OrbalineError(kEscuchaSinArchivos);
  }

  if (prueba_) {
    // The unreduced sample: an MP3 like the reductions, or the WAV the
    // trial was made from.
    for (const std::string& ext : {platform::ExtensionOf(lista_.front()), std::string(".wav")}) {
      const std::string sin_red = platform::JoinPath(listada, "sin_red" + ext);
      if (!Existe(sin_red)) continue;
      lista_.push_back(sin_red);
      lineas_.push_back("2" + ext);
      break;
    }
    titulo_ = kEscuchaTituloPrueba;
    etiqueta_ = kEscuchaEscuchar;
    eliminar_ = false;
  }
}

std::string Escucha::TextoCancelar() const { return prueba_ ? "&Salir" : "&Cancelar"; }

void Escucha::CerrarArchivo() {
  s_.reproductor.Cerrar();
  abierto_.clear();
}

void Escucha::AbrirYTocar(bool reanudar) {
  const std::string& ruta = lista_[static_cast<size_t>(linea_)];
  CerrarArchivo();
  if (!s_.reproductor.Abrir(ruta)) {
    s_.cues.Negative();
    return;
  }
  abierto_ = ruta;
  long long desde = 0;
  if (reanudar && linea_ == reanudar_linea_ && !TituloCon("Normal")) {
    const long long punto = std::max(0LL, reanudar_segundo_) * 1000;
    desde = s_.reproductor.Duracion() > punto ? punto : 1;
  }
  if (!s_.reproductor.TocarDesde(desde)) {
    CerrarArchivo();
    s_.cues.Negative();
  }
}

void Escucha::Seleccionar(int linea) {
  if (linea < 0 || linea >= static_cast<int>(lista_.size())) return;
  linea_ = linea;
  punto_a_ = punto_b_ = 0;
  const std::string& ruta = lista_[static_cast<size_t>(linea_)];
  if (ruta == abierto_) return;
  if (!Existe(ruta)) {
    s_.cues.Negative();
    return;
  }
  AbrirYTocar(true);
}

void Escucha::Espacio() {
  if (abierto_.empty()) return;
  ReproductorEscucha& r = s_.reproductor;
  switch (r.Modo()) {
    case audio::PlayerMode::kStopped:
      r.TocarDesde(0);
      break;
    case audio::PlayerMode::kPlaying:
      r.Pausar();
      break;
    case audio::PlayerMode::kPaused:
      r.Tocar();
      break;
    case audio::PlayerMode::kClosed:
      return;
  }
  if (r.Modo() == audio::PlayerMode::kPlaying) return;
  const long long segundo = std::max(0LL, r.Posicion()) / 1000;
  reanudar_segundo_ = segundo;
  reanudar_linea_ = linea_;
  s_.ajustes.PosUltRepSon = static_cast<int>(segundo);
  s_.ajustes.NumUltRepSon = linea_;
  if (!WriteSettings(s_.ruta_ajustes, {{kVarios, "PosUltRepSon", std::to_string(segundo)},
                                       {kVarios, "NumUltRepSon", std::to_string(linea_)}})) {
    throw OrbalineError("ORBALINE no pudo guardar su configuración en " + s_.ruta_ajustes + ".");
  }
}

void Escucha::Escape() {
  punto_a_ = punto_b_ = 0;
  if (abierto_.empty()) {
    s_.cues.Negative();
    return;
  }
  etiqueta_ = TituloCon("/") ? kEscuchaEscuchar : kEscuchaEliminarHasta;
  CerrarArchivo();
  s_.cues.Affirmative();
}

void Escucha::B(bool control) {
  if (control) {
    const bool habia = punto_a_ != 0;
    punto_a_ = punto_b_ = 0;
    habia ? s_.cues.Affirmative() : s_.cues.Negative();
    return;
  }
  if (abierto_.empty()) return;
  const long long posicion = std::max(0LL, s_.reproductor.Posicion());
  (punto_a_ == 0 ? punto_a_ : punto_b_) = posicion;
}

void Escucha::Saltar(int sentido) {
  if (abierto_.empty()) return;
  ReproductorEscucha& r = s_.reproductor;
  const long long duracion = r.Duracion();
  if (duracion <= 0) {
    s_.cues.Negative();
    return;
  }
  const long long posicion = std::max(0LL, r.Posicion());
  r.Pausar();
  long long desde = posicion + sentido * (duracion / 100);
  if (desde > duracion) desde = 0;
  if (desde < 0) desde = duracion;
  r.TocarDesde(desde);
}

void Escucha::A() { Saltar(+1); }
void Escucha::R() { Saltar(-1); }

void Escucha::Tick() {
  ReproductorEscucha& r = s_.reproductor;
  eliminar_ = abierto_.empty() && !TituloCon("/");

  if (!abierto_.empty() && r.Modo() == audio::PlayerMode::kStopped) {
    if (r.Fallo()) {
      // A file that breaks while playing: said once, not played on.
      CerrarArchivo();
      s_.cues.Negative();
    } else if (linea_ + 1 < static_cast<int>(lista_.size())) {
      ++linea_;
      AbrirYTocar(false);
    }
    eliminar_ = abierto_.empty() && !TituloCon("/");
  }

  if (!abierto_.empty()) {
    if (!TituloCon("Modo ") && !TituloCon("/")) titulo_ = kEscuchaTituloLectura;
    const long long posicion = std::max(0LL, r.Posicion());
    if (r.Modo() == audio::PlayerMode::kPlaying && punto_a_ >= 1 && punto_b_ > punto_a_ && posicion > punto_b_) {
      r.Pausar();
      r.TocarDesde(punto_a_);
    }
    const long long duracion = r.Duracion();
    const std::string por_ciento = std::to_string(duracion > 0 ? posicion * 100 / duracion : 0).substr(0, 10);
    etiqueta_ = por_ciento + "\t% leyendo";
  } else if (!prueba_) {
    titulo_ = kEscuchaTituloEliminar;
  }
}

}  // namespace app
