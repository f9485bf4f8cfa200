/*
 * Prepares the catalogue folder, looks titles up in the reading history, and runs the download and
 * service commands. PrepararCarpetaCatalogos first unpacks archives through the injected
 * descomprimir. It then lists the folder again, deletes files that are not catalogues, and
 * converts each catalogue to a .dc with a progress tone per step. DescargarObra and the three
 * service commands ask through e.dialogs, write settings through Guardar, and open commands
 * through Abrir. e.dialogs is dereferenced without a null check wherever a box is shown, while
 * e.cues and e.ajustes may be null. Settings are mirrored into ajustes only after the file write
 * succeeds.
 */
#include "app/catalogo/comandos.h"

#include <algorithm>
#include <set>

#include "app/dispatch/history.h"
#include "app/files/error_text.h"
#include "app/settings/settings_paths.h"
#include "audio/progress_tone.h"
#include "catalog/catalogo.h"
#include "catalog/descarga.h"
#include "platform/attributes.h"
#include "platform/codepage.h"
#include "platform/file_rename.h"
#include "platform/ini_file.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {
namespace {

constexpr char kBiblioteca[] = "\"Biblioteca Digital ONCE\"";

// The extension is compared in lower case, so "X.DC" also counts as a catalogue.
bool EsDc(const std::string& nombre) { return platform::LowerAnsi(platform::ExtensionOf(nombre)) == ".dc"; }

bool EsArchivoComprimido(const std::string& nombre) {
  const std::string ext = platform::LowerAnsi(platform::ExtensionOf(nombre));
  return ext == ".zip" || ext == ".rar";
}

// A read-only attribute is cleared first so the removal is not refused. kInvalidAttributes, for a
// file that is already gone, skips that step.
void Borrar(const std::string& ruta) {
  const uint32_t attrs = platform::GetAttributes(ruta);
  if (attrs != platform::kInvalidAttributes && (attrs & platform::kAttrReadOnly))
    platform::SetAttributes(ruta, attrs & ~platform::kAttrReadOnly);
  platform::RemoveFileIfPresent(ruta);
}

// The web-host prefix of a command that can be opened.
bool TieneWww(const std::string& texto) { return platform::LowerAnsi(texto).find("www.") != std::string::npos; }

void Negativo(const EntornoCatalogo& e) {
  if (e.cues) e.cues->Negative();
}
void Afirmativo(const EntornoCatalogo& e) {
  if (e.cues) e.cues->Affirmative();
}

// Writes one key in section kVarios. On failure it shows a box naming the file and returns false,
// so callers leave ajustes unchanged.
bool Guardar(const EntornoCatalogo& e, const char* clave, const std::string& valor) {
  if (WriteSettings(e.ruta_ajustes, {{kVarios, clave, valor}})) return true;
  e.dialogs->ShowError("ORBALINE no pudo guardar su configuración en " + e.ruta_ajustes + ".");
  return false;
}

// A missing `abrir` counts as failure. The error box always carries kErrorComando.
bool Abrir(const EntornoCatalogo& e, const std::string& comando) {
  if (e.abrir && e.abrir(comando)) return true;
  e.dialogs->Ask({"ORBALINE", kErrorComando, Buttons::kOk, Icon::kError, Answer::kOk});
  return false;
}

}  // namespace

// The folder is listed twice. Archives are unpacked first, so the second listing sees the files
// they produced.
void PrepararCarpetaCatalogos(const EntornoCatalogo& e) {
  std::set<std::string> conservados;
  if (e.descomprimir) {
    std::vector<std::string> archivos;
    for (const std::string& nombre : platform::ListMatching(e.carpeta, "*")) {
      if (EsArchivoComprimido(nombre)) archivos.push_back(platform::JoinPath(e.carpeta, nombre));
    }
    if (!archivos.empty()) {
      // descomprimir answers bare file names, which match the names ListMatching returns in the
      // loop below.
      for (const std::string& nombre : e.descomprimir(archivos)) conservados.insert(nombre);
    }
  }
  // SonDef selects the tone form; 1 is used when there are no settings.
  const int forma = e.ajustes ? e.ajustes->SonDef : 1;
  for (const std::string& nombre : platform::ListMatching(e.carpeta, "*")) {
    // .dc files and archives that failed to unpack are left alone. Every other file is either
    // converted or deleted, including archives that were unpacked.
    if (EsDc(nombre) || conservados.count(nombre)) continue;
    const std::string ruta = platform::JoinPath(e.carpeta, nombre);
    if (!catalog::EsCatalogoArchivo(ruta)) {
      Borrar(ruta);
      continue;
    }
    // A new ProgressTone for each file, so tone state is not carried from one conversion to the
    // next.
    audio::ProgressTone tono;
    catalog::ResultadoConversion r = catalog::ObtenerDatosCatalogo(ruta, e.carpeta, [&] {
      if (e.cues) e.cues->Tone(audio::CueKind::kProgress, forma, tono.Next());
    });
    // On a failed conversion a box names the .dc that could not be written. This function deletes
    // nothing in that case.
    if (r.error != 0) {
      e.dialogs->ShowError("Error: no se ha podido guardar el catálogo \"" +
                           platform::ChangeExtension(nombre, ".dc") + "\": " + FileErrorCause(r.error) +
                           ". El archivo descargado se conserva.");
    }
  }
}

std::vector<std::string> NombresDeCatalogos(const std::string& carpeta) {
  std::vector<std::string> nombres;
  // EsDc rechecks each name, so only names with a .dc extension in any case are returned, whatever
  // the mask matched.
  for (const std::string& nombre : platform::ListMatching(carpeta, "*.dc")) {
    if (EsDc(nombre)) nombres.push_back(nombre);
  }
  return nombres;
}

std::string ClaveLeida(const std::string& ruta_historial, const std::string& titulo) {
  platform::IniFile ini(ruta_historial);
  // The reduced title is tried before the full one, and empty forms are skipped. Keys are built
  // from the UTF-8 text, and the first form stored with a non-empty value gives its key.
  for (const std::string& forma : {catalog::TituloReducido(titulo), titulo}) {
    if (forma.empty()) continue;
    const std::string clave = ClaveDeHistorial(platform::AnsiToUtf8(forma));
    if (!ini.ReadString(kHistoricoDaisyLeidos, clave, "").empty()) return clave;
  }
  return "";
}

bool TituloLeido(const std::string& ruta_historial, const std::string& titulo) {
  return !ClaveLeida(ruta_historial, titulo).empty();
}

std::string PreguntaEliminarTitulo(const std::string& titulo_utf8) {
  return "¿Eliminar \"" + titulo_utf8 + "\" del Histórico de libros DAISY leídos?";
}

bool DescargarObra(const EntornoCatalogo& e, const catalog::Obra& obra, int indice) {
  const catalog::NumeroObra numero = catalog::LeerNumeroObra(obra.numero);
  std::string cd;
  if (numero.cds > 1) {
    std::string valor = catalog::ListaDeCds(numero.cds);
    if (e.dialogs->DialogoEntrada("¿Qué CD desea descargar?", "", valor) != kEntradaAceptada) {
      Negativo(e);
      return false;
    }
    int elegido = 0;
    try {
      // The answer is clamped to 0…cds-1, so "7" with 3 CDs becomes 2. A non-numeric answer
      // throws, and CD index 0 is used.
      elegido = std::clamp(std::stoi(valor), 0, numero.cds - 1);
    } catch (const std::exception&) {
      elegido = 0;
    }
    cd = catalog::CdDosCifras(elegido);
  }
  std::string codigo = e.ajustes ? e.ajustes->UsuarioBDONCE : "";
  // An accepted code is used even when saving it failed. A cancelled question uses
  // kCodigoProvisional, which is never saved to the settings.
  if (codigo.empty()) {
    std::string valor;
    if (e.dialogs->DialogoEntrada(std::string("Usuario para ") + kBiblioteca + ":", "", valor) == kEntradaAceptada) {
      if (Guardar(e, "UsuarioBDONCE", valor) && e.ajustes) e.ajustes->UsuarioBDONCE = valor;
      codigo = valor;
    } else {
      codigo = kCodigoProvisional;
    }
  }
  const std::string plantilla = e.ajustes ? e.ajustes->DescargasBDONCE : "";
  const std::string comando =
      catalog::ComandoDescarga(plantilla, platform::AnsiToUtf8(numero.numero), cd, codigo);
  // UltDescBDOnce is stored before opening, so it stays recorded even when opening fails.
  if (Guardar(e, "UltDescBDOnce", std::to_string(indice)) && e.ajustes) e.ajustes->UltDescBDOnce = indice;
  if (!Abrir(e, comando)) return false;
  // The code is copied into the history only after the command opened.
  EscribirHistorial(e.ruta_historial, "UsuarioBDOnce", codigo);
  return true;
}

void DescargarCatalogoDaisy(const EntornoCatalogo& e) {
  const std::string comando = e.ajustes ? e.ajustes->CatalogoDaisyBDONCE : "";
  if (!TieneWww(comando)) {
    Negativo(e);
    return;
  }
  Abrir(e, comando);
}

void CambiarComandoDescargaCatDaisy(const EntornoCatalogo& e) {
  std::string valor;
  if (e.dialogs->DialogoEntrada(std::string("Comando para descargar Catálogo DAISY de ") + kBiblioteca, "", valor) !=
          kEntradaAceptada ||
      !TieneWww(valor) || !Guardar(e, "CatalogoDaisyBDONCE", valor)) {
    Negativo(e);
    return;
  }
  if (e.ajustes) e.ajustes->CatalogoDaisyBDONCE = valor;
  Afirmativo(e);
}

void CambiarCodigoAccesoBDOnce(const EntornoCatalogo& e) {
  std::string valor;
  // The code is not checked. Any accepted text is stored in both the settings and the history.
  if (e.dialogs->DialogoEntrada(std::string("Código de acceso a ") + kBiblioteca, "(Ejemplo: 51726384b)", valor) !=
          kEntradaAceptada ||
      !Guardar(e, "UsuarioBDONCE", valor)) {
    Negativo(e);
    return;
  }
  if (e.ajustes) e.ajustes->UsuarioBDONCE = valor;
  EscribirHistorial(e.ruta_historial, "UsuarioBDOnce", valor);
  Afirmativo(e);
}

}  // namespace app
