/*
 * Unpacks ZIP and RAR books with outside programs (unzip and unar), each time into a staging
 * folder whose files are then moved flat into the output. The archive's headers are checked before
 * any program runs: a special entry, an absolute path, a drive-letter path or a ".." component
 * refuses the archive. DescomprimirLibros works through a list of archives, showing a count and
 * playing a progress tone in a modal window while each archive's work runs on the waiter. It
 * returns the names that failed, which InformarNoDescomprimidos shows in one dialog.
 */
#include "app/jobs/descomprimir.h"

#include <unistd.h>

#include <algorithm>

#include "app/core/orbaline_error.h"
#include "app/jobs/entradas_archivo.h"
#include "app/jobs/ejecutor.h"
#include "app/jobs/progreso_modal.h"
#include "audio/progress_tone.h"
#include "platform/codepage.h"
#include "platform/file_rename.h"
#include "platform/file_tree.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/unpack_stage.h"

namespace app {

// Only the extension counts, in any case: "libro.ZIP" is kZip, while "libro.zip.txt" is kNinguno.
TipoArchivo TipoDeArchivo(const std::string& ruta) {
  const std::string ext = platform::LowerAnsi(platform::ExtensionOf(ruta));
  if (ext == ".zip") return TipoArchivo::kZip;
  if (ext == ".rar") return TipoArchivo::kRar;
  return TipoArchivo::kNinguno;
}

// An empty command means the type is unknown or its program is not set; DescomprimirArchivo checks
// this before doing anything.
std::vector<std::string> OrdenDesempaquetar(const OutsidePaths& programas, const std::string& archivo,
                                            const std::string& carpeta) {
  switch (TipoDeArchivo(archivo)) {
    case TipoArchivo::kZip:
      if (programas.unzip.empty()) return {};
      // -j drops the archive's folders and -o overwrites without asking.
      return {programas.unzip, "-j", "-o", archivo, "-d", carpeta};
    case TipoArchivo::kRar:
      // unar cannot flatten: the staging folder's files are moved out flat.
      if (programas.unar.empty()) return {};
      return {programas.unar, "-q", "-f", "-D", "-o", carpeta, archivo};
    case TipoArchivo::kNinguno:
      break;
  }
  return {};
}

// Refuses names that would leave the target: a leading slash or backslash, a drive letter (second
// character ':'), or any component that is exactly "..", with either separator. "a/../b" fails;
// "a/..b" passes because that component is "..b". An empty name passes.
bool EntradaSegura(const std::string& nombre) {
  if (nombre.empty()) return true;
  if (nombre[0] == '/' || nombre[0] == '\\') return false;
  if (nombre.size() >= 2 && nombre[1] == ':') return false;
  size_t inicio = 0;
  // inicio may reach size() so that a trailing separator yields one last empty component; the loop
  // ends once inicio passes the end.
  while (inicio <= nombre.size()) {
    size_t fin = nombre.find_first_of("/\\", inicio);
    if (fin == std::string::npos) fin = nombre.size();
    if (nombre.compare(inicio, fin - inicio, "..") == 0 && fin - inicio == 2) return false;
    inicio = fin + 1;
  }
  return true;
}

namespace {

// Entries read from the archive's own headers, before anything is unpacked.
bool EntradasSeguras(const std::string& archivo) {
  std::vector<EntradaArchivo> entradas;
  if (!EntradasDeArchivo(archivo, entradas)) return false;
  return std::all_of(entradas.begin(), entradas.end(),
                     [](const EntradaArchivo& e) { return !e.especial && EntradaSegura(e.nombre); });
}

// The program unpacks into stage/t, never straight into the output, so nothing reaches the output
// unless the headers passed, the program exited 0 and the staged files were listed.
bool Desempaquetar(const OutsidePaths& programas, const std::string& archivo, const std::string& salida,
                   const std::string& stage, const EjecutarPrograma& ejecutar) {
  if (!EntradasSeguras(archivo)) return false;
  const std::string dentro = platform::JoinPath(stage, "t");
  if (platform::MakeFolderPath(dentro) != 0) return false;
  platform::ProcessSpec desempaquetar;
  desempaquetar.argv = OrdenDesempaquetar(programas, archivo, dentro);
  if (ejecutar(desempaquetar) != 0) return false;

  std::vector<std::string> archivos;
  if (!platform::StageFiles(dentro, archivos)) return false;
  return platform::MoveFlat(archivos, salida) == 0;
}

}  // namespace

bool DescomprimirArchivo(const OutsidePaths& programas, const std::string& archivo, const std::string& salida,
                         const EjecutarPrograma& ejecutar) {
  // These checks come before the stage folder is made, so an unknown type, a missing program or a
  // missing file leaves no folder behind.
  if (OrdenDesempaquetar(programas, archivo, salida).empty() || !platform::IsFile(archivo)) return false;
  std::string error;
  const std::string stage = platform::MakeStageFolder(salida, error);
  if (stage.empty()) return false;
  const bool hecho = Desempaquetar(programas, archivo, salida, stage, ejecutar);
  // The stage is removed whether or not the unpacking succeeded.
  platform::RemoveTree(stage, {});
  return hecho;
}

std::vector<std::string> ArchivosADescomprimir(const std::string& carpeta, const std::string& archivo) {
  // A named archive is taken whatever its extension; only a folder listing is filtered by type.
  if (!archivo.empty()) return {archivo};
  std::vector<std::string> lista;
  for (const std::string& nombre : platform::ListMatching(carpeta, "*.*")) {
    if (TipoDeArchivo(nombre) != TipoArchivo::kNinguno) lista.push_back(platform::JoinPath(carpeta, nombre));
  }
  return lista;
}

std::vector<std::string> DescomprimirLibros(const ServiciosTrabajo& servicios,
                                            const std::vector<std::string>& archivos, bool en_biblioteca) {
  std::vector<std::string> fallidos;
  if (archivos.empty()) return fallidos;
  // With no settings the tone uses form 1.
  const int forma = servicios.ajustes ? servicios.ajustes->SonDef : 1;
  const std::string total = std::to_string(archivos.size());
  ProgresoModalAbierto ventana(servicios.progreso_modal, kTituloDescomprimiendo);
  audio::ProgressTone tono;
  Ejecutor ejecutor;
  // Each archive's whole work (its headers read, the program, the move out)
  // runs on a worker; the window only shows the count and plays the tone.
  const EjecutarPrograma ejecutar = [&](const platform::ProcessSpec& spec) {
    // A program that cannot be started answers -1, counting as a failure just like a nonzero exit.
    try {
      ejecutor.ExecuteClick(spec);
    } catch (const OrbalineError&) {
      return -1;
    }
    return ejecutor.Esperar().codigo;
  };
  for (size_t i = 0; i < archivos.size(); ++i) {
    const std::string& archivo = archivos[i];
    ventana.Boton(std::to_string(i + 1) + " de " + total);
    if (servicios.cues) servicios.cues->Tone(audio::CueKind::kProgress, forma, tono.Next());
    bool hecho = false;
    const auto trabajo = [&] {
      std::string salida = platform::DirectoryOf(archivo);
      // In the library, each archive gets a folder named after it without the extension, and the
      // archive is deleted only after it has been unpacked.
      if (en_biblioteca) {
        salida = platform::StripExtension(archivo);
        if (platform::MakeFolderPath(salida) != 0) return;
      }
      hecho = DescomprimirArchivo(servicios.programas, archivo, salida, ejecutar);
      if (hecho && en_biblioteca) platform::RemoveFileIfPresent(archivo);
    };
    if (servicios.waiter)
      servicios.waiter->Run(trabajo);
    else
      trabajo();
    // Failures are recorded by file name only, as the dialog lists them.
    if (!hecho) fallidos.push_back(platform::FileNameOf(archivo));
  }
  return fallidos;
}

void InformarNoDescomprimidos(const ServiciosTrabajo& servicios, const std::vector<std::string>& nombres) {
  // Nothing is shown when there are no names or no dialogs.
  if (nombres.empty() || servicios.dialogs == nullptr) return;
  Question pregunta;
  pregunta.text = kNoSePudoDescomprimir;
  for (const std::string& nombre : nombres) pregunta.text += "\r\n" + nombre;
  pregunta.icon = Icon::kInformation;
  servicios.dialogs->Ask(pregunta);
}

}  // namespace app
