#include "app/jobs/trabajos_orbaline.h"

#include "app/core/orbaline_error.h"
#include "app/jobs/daisy_mp3.h"
#include "app/jobs/descomprimir.h"
#include "app/jobs/formato_sonido.h"
#include "app/jobs/reducir_mp3.h"
#include "app/jobs/braille/texto_a_braille.h"
#include "app/jobs/conversor_voz.h"
#include "app/jobs/texto_a_ansi.h"
#include "daisy/daisy_error.h"
#include "daisy/ncc_merge.h"
#include "daisy/title.h"

namespace app {

void TrabajosOrbaline::TextoAAnsi(const std::string& origen, const std::string& destino) {
  TextoAANSI(servicios_, *this, origen, destino);
}

// A voice line: the converter's job, when the program has one.
void TrabajosOrbaline::TextoAVoz(const std::string& origen, const std::string& destino, const std::string& linea) {
  if (servicios_.conversor_voz == nullptr) return TrabajosPendientes::TextoAVoz(origen, destino, linea);
  servicios_.conversor_voz->TextoAMp3(*this, origen, destino, linea);
}

ResultadoVoz TrabajosOrbaline::MoverResultadosVoz(const std::string& destino) {
  if (servicios_.conversor_voz == nullptr) return TrabajosPendientes::MoverResultadosVoz(destino);
  return servicios_.conversor_voz->Mover(destino);
}

void TrabajosOrbaline::Braille(const std::string& origen, const std::string& destino) {
  TextoABraille(servicios_, *this, origen, destino);
}

// The list line "WAV a MP3/MP3 a WAV": the same question as the menu's.
void TrabajosOrbaline::CambiarFormatoSonido(const std::string& origen, const std::string& destino) {
  const int formato = servicios_.elegir_formato_sonido ? servicios_.elegir_formato_sonido(origen) : 0;
  if (formato == 0) return;
  app::CambiarFormatoSonido(servicios_, static_cast<FormatoSonido>(formato), origen, destino);
}

// The origin's archives (or the one given as origin) unpacked beside
// themselves. An archive whose program is absent is left alone, as the menu
// command is not offered for it; the others that fail are named in one box
// and kept.
void TrabajosOrbaline::Descomprimir(const std::string& origen, const std::string& archivo) {
  std::vector<std::string> archivos;
  for (const std::string& ruta : ArchivosADescomprimir(origen, archivo)) {
    if (!OrdenDesempaquetar(servicios_.programas, ruta, origen).empty()) archivos.push_back(ruta);
  }
  InformarNoDescomprimidos(servicios_, DescomprimirLibros(servicios_, archivos, false));
}

void TrabajosOrbaline::RecuperarDescargas() {
  if (servicios_.ofrecer_descargas) servicios_.ofrecer_descargas();
}

void TrabajosOrbaline::ReducirMP3(const std::string& origen, int calidad) {
  ReducirTamMP3(servicios_, origen, calidad);
}

// The book's sound files as they will be copied: reduced first when the
// reader always reduces them and lame is there.
uint64_t TrabajosOrbaline::TamDeCopiaDaisy(const std::string& origen, const std::string&) {
  const Ajustes& ajustes = *servicios_.ajustes;
  const bool reducir = ajustes.ReducirMP3 == 1 && !servicios_.programas.lame.empty();
  return app::TamDeCopiaDaisy(origen, reducir, ajustes.CalidadReduccion);
}

std::string TrabajosOrbaline::TituloDeLibro(const std::string& origen) {
  try {
    return daisy::TituloDeObra(origen);
  } catch (const daisy::DaisyError& e) {
    throw OrbalineError(e.what());
  }
}

void TrabajosOrbaline::FusionarNcc(const std::vector<std::string>& nccs, const std::string& salida) {
  try {
    daisy::FundirNcc(nccs, salida);
  } catch (const daisy::DaisyError& e) {
    throw OrbalineError(e.what());
  }
}

ResultadoDaisy TrabajosOrbaline::ConvertirDaisy(const std::string& ncc, const std::string& origen,
                                                const std::string& destino) {
  return LeerHtml(servicios_, {servicios_.conservar_nombres_mp3, !servicios_.modo_daisy}, ncc, origen, destino);
}

}  // namespace app
