// Unpacking book archives (ZIP by unzip, RAR by unar), one at a time, into
// a private staging folder beside the output, whose regular files are then
// moved out flat, replacing files of the same name.
//
// An archive is refused whole, nothing moved out, when any entry (read from
// its own headers before the program runs) has an absolute name or a ".."
// component, or is or unpacks to a link, device or pipe;
// it then counts as not unpacked, as one whose program is missing, fails,
// or meets a corrupt or encrypted archive (standard input is closed, so a
// password question ends the program instead of waiting). An archive is
// only deleted after its own unpack succeeded.
//
// What it does not know: where archives come from or what happens to the
// books afterwards (list rebuilt, book opened): the caller does that once
// the job has ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/jobs/servicios.h"
#include "app/startup/startup.h"
#include "platform/process_starter.h"

namespace app {

inline constexpr char kTituloDescomprimiendo[] = "ORBALINE - [Descomprimiendo]";
inline constexpr char kNoSePudoDescomprimir[] = "No se ha podido descomprimir:";

enum class TipoArchivo { kNinguno, kZip, kRar };

// ".zip" or ".rar", any letter case.
TipoArchivo TipoDeArchivo(const std::string& ruta);

// The unpack command, translated in this one place; empty argv when the
// program for that type is absent.
std::vector<std::string> OrdenDesempaquetar(const OutsidePaths& programas, const std::string& archivo,
                                            const std::string& carpeta);

// Whether an entry name stays inside the folder it is unpacked into: not
// absolute (nor a drive name), no ".." component ('/' or '\' separated).
bool EntradaSegura(const std::string& nombre);

// Runs a program to its end: its exit status, -1 when it could not start or
// a signal ended it.
using EjecutarPrograma = std::function<int(const platform::ProcessSpec&)>;

// Unpacks `archivo` into `salida` flat. True when every file was moved out.
bool DescomprimirArchivo(const OutsidePaths& programas, const std::string& archivo, const std::string& salida,
                         const EjecutarPrograma& ejecutar);

// The archives to unpack: `archivo` alone when given, else every ".zip"
// and ".rar" of `carpeta`, in name order.
std::vector<std::string> ArchivosADescomprimir(const std::string& carpeta, const std::string& archivo);

// The whole job: progress window "ORBALINE - [Descomprimiendo]", "n de m"
// on the button and the rising tone per archive. `en_biblioteca`: each
// archive goes into a folder named after it and is deleted once unpacked.
// Answers the file names of the archives not unpacked (kept).
std::vector<std::string> DescomprimirLibros(const ServiciosTrabajo& servicios,
                                            const std::vector<std::string>& archivos, bool en_biblioteca);

// The informational box naming the archives not unpacked; none when all were.
void InformarNoDescomprimidos(const ServiciosTrabajo& servicios, const std::vector<std::string>& nombres);

}  // namespace app
