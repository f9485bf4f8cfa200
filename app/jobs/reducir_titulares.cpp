/*
 * The two text commands over an origin folder. ReducirTamTxt checks the origin/destination pair
 * and refuses any drive type beyond fixed. It gathers the text files by walking the folder, then
 * runs the reduction on each file on a worker. MarcarTitularesEnOrigen lists the ".txt" files and
 * has each marked into a separate file. That file replaces the source only when it came out
 * longer. Both share Porcentaje for the button caption and Tono for the rising progress cue, and
 * both report once at the end.
 */
#include "app/jobs/reducir_titulares.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/core/orbaline_error.h"
#include "app/dispatch/ventana.h"
#include "app/dispatch/verificar.h"
#include "app/files/lista_archivos.h"
#include "app/jobs/en_segundo_plano.h"
#include "audio/progress_tone.h"
#include "platform/attributes.h"
#include "platform/file_rename.h"
#include "platform/folder_walk.h"
#include "platform/paths.h"
#include "platform/read_at.h"
#include "platform/volumes.h"
#include "text/file_kind.h"
#include "text/reduce/red_tam_txt_ansi.h"
#include "text/reduce/titulares.h"

namespace app {
namespace {

// The share of the work done on the button, shown whenever it grows, and
// the button's caption back however the work ends.
class Porcentaje {
 public:
  // Holds a reference to the services, so it must not outlive them.
  explicit Porcentaje(const ServiciosTrabajo& servicios) : servicios_(servicios) {}
  // The caption is restored from the destructor, so it comes back even when a file's work throws.
  ~Porcentaje() {
    if (servicios_.caption_boton) servicios_.caption_boton(kCaptionConvertir);
  }
  void Archivo(size_t i, size_t n) {
    // Computed before file i is worked on. With n = 3 the values are 33, 66 and 100. mostrado_
    // starts at -1, so even a first value of 0% (n > 100) is shown.
    const int p = static_cast<int>((i + 1) * 100 / n);
    if (p > mostrado_ && servicios_.caption_boton) servicios_.caption_boton(std::to_string(p) + "%");
    mostrado_ = std::max(mostrado_, p);
  }

 private:
  const ServiciosTrabajo& servicios_;
  int mostrado_ = -1;
};

void Tono(const ServiciosTrabajo& servicios, audio::ProgressTone& tono) {
  // Without settings, wave form 1 is used.
  servicios.cues->Tone(audio::CueKind::kProgress, servicios.ajustes ? servicios.ajustes->SonDef : 1, tono.Next());
}

std::vector<std::string> TextosDe(const std::string& carpeta) {
  std::vector<std::string> textos;
  platform::WalkFolderTree(
      carpeta,
      [&](const platform::FolderEntry& e) {
        // Skips folders, hidden entries and ".@" work files.
        if (e.attributes & (platform::kAttrDirectory | platform::kAttrHidden) || e.name.ends_with(".@")) return;
        const std::string ruta = e.Path();
        // An empty kind from TipoDeArchivo marks the file as text. A name without an extension can
        // qualify too.
        if (text::TipoDeArchivo(ruta).empty()) textos.push_back(ruta);
      },
      [](const platform::FolderEntry&) { return false; });
  return textos;
}

}  // namespace

std::string NoEsPosibleUtilizar(const std::string& origen) {
  return "Error: no es posible utilizar [" + origen + "] como Origen";
}

std::string SeMarcaronTitulares(int marcados, int listados) {
  return "Se marcaron titulares en " + std::to_string(marcados) + " archivos ANSI de los " +
         std::to_string(listados) + " existentes en Origen.";
}

int ReducirTamTxt(const ServiciosTrabajo& servicios, const std::string& origen, const std::string& destino) {
  Ventana ventana;
  ventana.origen = origen;
  ventana.destino = destino;
  ventana.destino_anterior = destino;
  const OrigenVerificado verificado = VerificarOrigenDestino(
      ventana, CarpetasDeTrabajoEn(servicios.layout.folder), servicios.ajustes && servicios.ajustes->SubcarpetaEnDestino);
  // The check uses the absolute form of the verified origin. Any drive type ranked above fixed is
  // refused before anything is touched.
  if (platform::DriveTypeOf(platform::MakeAbsolute(verificado.origen)) > platform::kDriveFixed)
    throw OrbalineError(kNoPuedoCopiarEnUnidad);
  // The origin may name a file, in which case its folder is used.
  const std::string carpeta =
      platform::IsFile(verificado.origen) ? platform::DirectoryOf(verificado.origen) : verificado.origen;

  const std::vector<std::string> textos = TextosDe(carpeta);
  if (textos.empty()) {
    // With nothing to reduce, the command shows only the box, with no progress cues and no end
    // beep.
    servicios.dialogs->Ask({"ORBALINE", kNoHayArchivosParaReducir, Buttons::kOk, Icon::kError, Answer::kOk});
    return 0;
  }
  {
    Porcentaje porcentaje(servicios);
    audio::ProgressTone tono;
    for (size_t i = 0; i < textos.size(); ++i) {
      porcentaje.Archivo(i, textos.size());
      EnSegundoPlano(servicios, [&] { text::RedTamTxtAnsi(textos[i]); });
      Tono(servicios, tono);
    }
  }
  servicios.cues->Beep(audio::CueKind::kEndOfCopy);
  return static_cast<int>(textos.size());
}

ResultadoMarcas MarcarTitularesEnOrigen(const ServiciosTrabajo& servicios, const std::string& origen) {
  const SearchServices busqueda{*servicios.cues, servicios.ajustes ? servicios.ajustes->SonBuscarArchivos : 1,
                                *servicios.waiter};
  const std::vector<std::string> textos = ListaArchivos(busqueda, origen + "/*.txt", 0);
  if (textos.empty()) throw OrbalineError(NoEsPosibleUtilizar(origen));

  ResultadoMarcas resultado;
  resultado.listados = static_cast<int>(textos.size());
  {
    Porcentaje porcentaje(servicios);
    audio::ProgressTone tono;
    for (size_t i = 0; i < textos.size(); ++i) {
      porcentaje.Archivo(i, textos.size());
      bool marcado = false;
      EnSegundoPlano(servicios, [&] {
        const std::string& ruta = textos[i];
        // MarcarTitulares returns the path of the marked copy and leaves the source as it was.
        const std::string arroba = text::MarcarTitulares(ruta);
        // Length is the test of marking: a text with no headings gains no marks and is not longer.
        // A file that cannot be sized counts as 0.
        if (platform::RegularFileSize(arroba).value_or(0) > platform::RegularFileSize(ruta).value_or(0)) {
          // The marked text takes the source's name in one step: the
          // source stays whole until then.
          if (platform::RenameReplacing(arroba, ruta) != 0) {
            // If the replacing rename fails, the copy is removed, so no stray work file is left
            // and the source keeps its bytes.
            platform::RemoveFileIfPresent(arroba);
            throw OrbalineError("Imposible abrir [" + ruta + "] para escritura");
          }
          marcado = true;
        } else {
          platform::RemoveFileIfPresent(arroba);
        }
      });
      // marcado is set on the worker and read here only after EnSegundoPlano has returned.
      if (marcado) ++resultado.marcados;
      Tono(servicios, tono);
    }
  }
  // A partial result gets the information box. Only a fully marked folder sounds the affirmative
  // cue.
  if (resultado.marcados < resultado.listados) {
    servicios.dialogs->Ask({"ORBALINE", SeMarcaronTitulares(resultado.marcados, resultado.listados), Buttons::kOk,
                            Icon::kInformation, Answer::kOk});
  } else {
    servicios.cues->Affirmative();
  }
  return resultado;
}

}  // namespace app
