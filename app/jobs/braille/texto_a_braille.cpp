/*
 * Converts the origin to ANSI text with Braille-code reading and the closing steps turned off.
 * Then it lists the folder's ANSI texts and writes a ".bra" for each on the waiter's worker, with
 * the button showing "i de n". A Caption guard brings the convert caption back before the end cue,
 * even when a file raises.
 */
#include "app/jobs/braille/texto_a_braille.h"

#include "app/dispatch/ventana.h"
#include "app/jobs/braille/conversion_braille.h"
#include "app/jobs/braille/texto_a_braille_archivo.h"
#include "app/jobs/texto_a_ansi.h"
#include "platform/paths.h"

namespace app {
namespace {

// The button's caption comes back however the work ends.
class Caption {
 public:
  explicit Caption(const ServiciosTrabajo& servicios) : servicios_(servicios) {}
  // Runs on scope exit, including when TextoABrailleArchivo throws, so the caption never stays at
  // "i de n".
  ~Caption() { Mostrar(kCaptionConvertir); }
  void Mostrar(const std::string& texto) const {
    if (servicios_.caption_boton) servicios_.caption_boton(texto);
  }

 private:
  const ServiciosTrabajo& servicios_;
};

}  // namespace

int TextoABraille(const ServiciosTrabajo& servicios, Trabajos& trabajos, const std::string& origen,
                  const std::string& destino) {
  OpcionesTextoAAnsi opciones;
  // Off so that existing Braille-code files are not read back as text.
  opciones.braille = false;
  // The end cue is sounded once, after the Braille pass, rather than at the end of the ANSI pass.
  opciones.cierre = false;
  const int convertidos = TextoAANSI(servicios, trabajos, origen, destino, opciones);

  // An origin that is a file stands for its folder.
  const std::string carpeta = platform::IsFile(origen) ? platform::DirectoryOf(origen) : origen;
  const std::vector<EntradaAnsi> textos = ListarParaAnsi(carpeta, {"", "utf"});
  // Without settings, 0 is used; the tests show 0 giving 34 columns and 1 giving 42.
  const int columnas = ColumnasBraille(servicios.ajustes ? servicios.ajustes->Braille : 0);
  int escritos = 0;
  {
    Caption caption(servicios);
    const std::string n = std::to_string(textos.size());
    for (size_t i = 0; i < textos.size(); ++i) {
      caption.Mostrar(std::to_string(i + 1) + " de " + n);
      std::string bra;
      servicios.waiter->Run([&] { bra = TextoABrailleArchivo(textos[i].ruta, columnas, kLineasBraille); });
      // An empty path means the text was too short and no file was written, so it is not counted.
      if (!bra.empty()) ++escritos;
    }
  }
  servicios.cues->EndOfCopy();
  // The dialog appears only when neither pass found anything to convert.
  if (convertidos == 0 && textos.empty()) {
    servicios.dialogs->Ask({"ORBALINE", kNoHayArchivosParaConvertir, Buttons::kOk, Icon::kError, Answer::kOk});
  }
  return escritos;
}

}  // namespace app
