#include "app/jobs/trabajos_orbaline.h"

#include "app/jobs/formato_sonido.h"
#include "app/jobs/reducir_mp3.h"
#include "app/jobs/braille/texto_a_braille.h"
#include "app/jobs/conversor_voz.h"
#include "app/jobs/texto_a_ansi.h"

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

void TrabajosOrbaline::ReducirMP3(const std::string& origen, int calidad) {
  ReducirTamMP3(servicios_, origen, calidad);
}

}  // namespace app
