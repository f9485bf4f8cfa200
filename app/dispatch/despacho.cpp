/*
 * Carries out the convert button's action. CB1Click checks origin and destination. It hands
 * Braille, ANSI and sound-format lines straight to Trabajos. Otherwise it counts the origin's book
 * files to choose between the DAISY path (Daisy) and text to voice, or moves earlier voice results
 * (MoverVoz). The DAISY and move paths may start the copy loop; the copy timer then calls
 * CopiarArchivos on each tick until FinDeCopia cleans up and reports. origen_guardado_ and
 * copia_de_cd_ record an origin field replaced by the DAISY origin folder, and RestaurarOrigen
 * puts it back on each path that ends the work. conservar_origen_, error_tras_copia_ and
 * primera_numerada_ carry the results of one run into FinDeCopia.
 */
#include "app/dispatch/despacho.h"

#include <utility>
#include <vector>

#include "app/dispatch/conversion_list.h"
#include "app/dispatch/disco_libre.h"
#include "app/dispatch/folder_cleanup.h"
#include "app/dispatch/history.h"
#include "app/files/lista_archivos.h"
#include "daisy/package.h"
#include "daisy/references.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/volumes.h"

namespace app {
namespace {

// Restores a value when the handler ends, however it ends.
template <typename T>
class Restore {
 public:
  // The value is saved when the guard is built and written back in the destructor.
  explicit Restore(T& value) : value_(value), saved_(value) {}
  ~Restore() { value_ = saved_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& value_;
  T saved_;
};

// Quality 0 asks for an 8th part; any other value asks for a 4th.
std::string PreguntaReduccion(int calidad) {
  return std::string("¿Reducir a una ") + (calidad == 0 ? "8" : "4") +
         "ª parte del original el tamaño de los archivos de sonido?";
}

// One line per failure, as "source: cause".
std::string ListaDeFallos(const std::vector<FalloDeCopia>& fallos) {
  std::string text = "No se han copiado estos archivos:";
  for (const FalloDeCopia& f : fallos) text += "\n" + f.origen + ": " + f.causa;
  return text;
}

}  // namespace

Despacho::Despacho(EntornoDespacho entorno)
    : entorno_(std::move(entorno)),
      copia_(ServiciosCopia{entorno_.cues, entorno_.ajustes.SonDef, entorno_.carpetas, {}, {}}) {}

int Despacho::TipoDeUnidad(const std::string& ruta) const {
  return entorno_.tipo_de_unidad ? entorno_.tipo_de_unidad(ruta) : platform::DriveTypeOf(ruta);
}

void Despacho::CB1Click(Ventana& ventana) {
  Ajustes& ajustes = entorno_.ajustes;
  Trabajos& trabajos = entorno_.trabajos;
  // The device watch comes back however the action ends; the deletion
  // question is this run's to change.
  struct WatchBack {
    Ventana& v;
    // Turns the device watch back on at every exit, including exceptions and the early returns of
    // the three direct jobs.
    ~WatchBack() { v.vigilancia = true; }
  } watch_back{ventana};
  // Daisy turns the question off when it merges several NCC files; the guard restores the setting
  // when CB1Click ends.
  Restore<bool> deletion_question(ajustes.ConfirmarEliminacionAlCopiar);

  const OrigenVerificado verificado = VerificarOrigenDestino(ventana, entorno_.carpetas, ajustes.SubcarpetaEnDestino);
  const std::string& destino = ventana.destino;
  // The working folders are emptied before every run, whatever the line.
  VaciarCarpetasDeTrabajo(entorno_.carpetas);

  // An index of -1 or past the end gives an empty line, which TrabajoDeLinea maps to kOtro.
  const std::string linea = ventana.linea >= 0 && ventana.linea < static_cast<int>(ventana.lineas.size())
                                ? ventana.lineas[ventana.linea]
                                : std::string();
  switch (TrabajoDeLinea(linea)) {
    case Trabajo::kBraille:
      trabajos.Braille(verificado.origen, destino);
      return;
    case Trabajo::kAnsi:
      trabajos.TextoAAnsi(verificado.origen, destino);
      return;
    case Trabajo::kFormatoSonido:
      trabajos.CambiarFormatoSonido(verificado.origen, destino);
      return;
    case Trabajo::kOtro:
      break;
  }

  ventana.vigilancia = false;
  ventana.temporizador_copia = false;
  ventana.intervalo_copia = 200;
  ajustes.IniciarEnDaisyInstantaneo = 0;
  // The flag is cleared both in memory and in the settings file.
  WriteSettings(entorno_.ruta_ajustes, {{kVarios, "IniciarEnDaisyInstantaneo", "0"}});

  // When the button shows kCaptionMover, the converter's earlier results are moved instead of
  // starting a new conversion.
  if (ventana.boton == kCaptionMover) {
    MoverVoz(ventana, trabajos.MoverResultadosVoz(destino));
    return;
  }

  trabajos.Descomprimir(verificado.origen, verificado.archivo);
  const SearchServices search{entorno_.cues, ajustes.SonBuscarArchivos, entorno_.waiter};
  int archivos_de_libro = 0;
  // Lists the origin one level deep and counts the files whose extension marks a book.
  for (const std::string& file : ListaArchivos(search, verificado.origen + "/*.*", 0)) {
    if (EsArchivoDeLibro(file)) ++archivos_de_libro;
  }
  // A DAISY 3 book with audio is a book however few its files are.
  if (archivos_de_libro < 3 && daisy::LibroDaisy3ConSonido(verificado.origen)) archivos_de_libro = 3;
  ventana.linea = ElegirLinea(ventana.linea, archivos_de_libro, LineaDeVozPorDefecto(ventana.lineas));

  if (ventana.linea == 0) {
    // A book copied from a CD gives the origin field back when no copy
    // follows; otherwise the copy's end does.
    try {
      Daisy(ventana, verificado.origen, archivos_de_libro);
    } catch (...) {
      // Puts the origin field back before the error travels on to the caller.
      RestaurarOrigen(ventana);
      throw;
    }
    // A copy that has started restores the field when it ends; otherwise it is restored here, as
    // after a cancelled reduction question.
    if (!copia_.Activo()) RestaurarOrigen(ventana);
  } else {
    // ElegirLinea can still leave -1, for example when nothing was selected and there are no voice
    // lines; that gives an empty line.
    const std::string elegida = ventana.linea > 0 && ventana.linea < static_cast<int>(ventana.lineas.size())
                                    ? ventana.lineas[ventana.linea]
                                    : std::string();
    // Texts on a network, CD or RAM volume are spoken from a copy in the
    // DAISY origin folder; the field comes back when the copy loop ends.
    std::string origen = verificado.origen;
    try {
      // This may point both origen and the window's origin at the DAISY origin folder; the catch
      // restores the field if anything below throws.
      CopiarTextosRemotosAOrigenDaisy(ventana, origen);
      trabajos.TextoAVoz(origen, destino, elegida);
    } catch (...) {
      RestaurarOrigen(ventana);
      throw;
    }
  }

  if (!ventana.titulo_libro.empty()) {
    // Records the title once, then clears it so a later run does not record it again.
    EscribirHistorial(entorno_.ruta_historial, ventana.titulo_libro, ventana.titulo);
    ventana.titulo_libro.clear();
  }
  trabajos.RecuperarDescargas();
}

// The converter's MP3 files go through the copy loop; the origin's texts go
// only once every one of them has been copied (the copy's end).
void Despacho::MoverVoz(Ventana& ventana, ResultadoVoz resultado) {
  conservar_origen_ = resultado.conservar_origen;
  error_tras_copia_ = std::move(resultado.error);
  // With nothing to copy, FinDeCopia never runs, so its caption, error report and reset happen
  // here.
  if (resultado.lista_copia.empty()) {
    ventana.boton = kCaptionConvertir;
    if (!error_tras_copia_.empty()) entorno_.dialogs.ShowError(std::exchange(error_tras_copia_, {}));
    conservar_origen_ = false;
    return;
  }
  // The converter's results never count as numbered sources, so FinDeCopia leaves the voice
  // folder's subfolders alone.
  primera_numerada_ = false;
  copia_.SetWaveForm(entorno_.ajustes.SonDef);
  copia_.Empezar(std::move(resultado.lista_copia));
  ventana.temporizador_copia = true;
}

void Despacho::Daisy(Ventana& ventana, std::string origen, int archivos_de_libro) {
  Ajustes& ajustes = entorno_.ajustes;
  Trabajos& trabajos = entorno_.trabajos;
  const std::string& destino = ventana.destino;

  // The size is compared with >=, so a copy exactly the size of the free space is refused too.
  if (trabajos.TamDeCopiaDaisy(origen, destino) >= DiscoLibreEnDestino(destino))
    throw OrbalineError("Espacio insuficiente en destino");

  const std::string grupo = trabajos.GrupoElegido();
  if (!grupo.empty()) {
    const std::string titulo = trabajos.TituloDeLibro(origen);
    if (!trabajos.LibroEnGrupo(titulo))
      throw OrbalineError("El libro \"" + titulo + "\" no forma parte del Grupo que ha decidido copiar\n(" + grupo +
                          ")");
  }

  // After a CD copy, origen names the DAISY origin folder, and every later step reads from there.
  CopiarCdAOrigenDaisy(ventana, origen);

  // A DAISY 3 book has no ncc*.html but does have a package; one without audio is refused.
  const bool daisy3 = platform::ListMatching(origen, "ncc*.html").empty() && !daisy::PaqueteDaisy3(origen).empty();
  if (daisy3 && !daisy::LibroDaisy3ConSonido(origen)) throw OrbalineError(daisy::kErrorSinAudio);
  // The count comes from the origin listed in CB1Click, before any CD copy.
  if (archivos_de_libro < 3) throw OrbalineError("Error: faltan algunos archivos en el libro DAISY");

  if (entorno_.lame_disponible) {
    // ReducirMP3 1 always reduces and 0 asks; any other value skips the reduction.
    bool reducir = ajustes.ReducirMP3 == 1;
    if (ajustes.ReducirMP3 == 0) {
      const Answer answer = entorno_.dialogs.Ask(
          {"ORBALINE", PreguntaReduccion(ajustes.CalidadReduccion), Buttons::kYesNoCancel, Icon::kQuestion, Answer::kYes});
      // Cancel returns before the copy loop starts, so CB1Click restores the origin field.
      if (answer == Answer::kCancel) return;
      reducir = answer == Answer::kYes;
    }
    if (reducir) {
      // The window title comes back after ReducirMP3, even when it throws.
      Restore<std::string> caption(ventana.titulo);
      ventana.titulo = "ORBALINE - [Usando LAME]";
      trabajos.ReducirMP3(origen, ajustes.CalidadReduccion);
    }
  }

  const std::vector<std::string> nccs = platform::ListMatching(origen, "ncc*.html");
  const std::string paquete = nccs.empty() ? daisy::PaqueteDaisy3(origen) : "";
  if (nccs.empty() && paquete.empty()) throw OrbalineError("Error: no encuentro archivo NCC.HTML en " + origen);
  std::string ncc = nccs.empty() ? paquete : platform::JoinPath(origen, nccs.front());
  // Several NCC files are merged into "tmpncc.html" in the temp folder, and the deletion question
  // is switched off for this run.
  if (nccs.size() > 1) {
    ajustes.ConfirmarEliminacionAlCopiar = false;
    std::vector<std::string> paths;
    for (const std::string& name : nccs) paths.push_back(platform::JoinPath(origen, name));
    ncc = platform::CollapseSeparators(entorno_.carpetas.temp + "/tmpncc.html");
    trabajos.FusionarNcc(paths, ncc);
  }

  ResultadoDaisy resultado = trabajos.ConvertirDaisy(ncc, origen, destino);
  // The title is set before the cancel check, so CB1Click still records a cancelled book in the
  // history.
  ventana.titulo_libro = resultado.titulo;
  if (resultado.cancelado) return;
  for (std::string& message : resultado.mensajes) ventana.mensajes_pendientes.push_back(std::move(message));
  std::string first_source, unused;
  if (!resultado.lista_copia.empty()) DividirLinea(resultado.lista_copia.front(), first_source, unused);
  // A numbered first source makes FinDeCopia remove the voice folder's empty subfolders.
  primera_numerada_ = !first_source.empty() && EsArchivoNumerado(first_source);
  copia_.SetWaveForm(ajustes.SonDef);
  copia_.Empezar(std::move(resultado.lista_copia));
  ventana.temporizador_copia = true;
}

bool Despacho::CopiarCdAOrigenDaisy(Ventana& ventana, std::string& origen) {
  copia_de_cd_ = false;
  // The copy is made only from a drive type above platform::kDriveFixed, into an empty DAISY
  // origin folder, when the origin holds .wav or .mpg files.
  if (TipoDeUnidad(origen) <= platform::kDriveFixed) return false;
  if (!platform::ListMatching(entorno_.origen_libros_daisy, "*").empty()) return false;
  if (platform::ListMatching(origen, "*.wav").empty() && platform::ListMatching(origen, "*.mpg").empty()) return false;
  if (entorno_.operaciones == nullptr) throw OrbalineError(kConversionNoDisponible);
  if (!OperacionArchivos(*entorno_.operaciones, kCopiar, "-" + platform::JoinPath(origen, "*"),
                         entorno_.origen_libros_daisy))
    throw OrbalineError("Error: no he podido copiar el libro en \"Libros Daisy (Origen)\"");
  copia_de_cd_ = true;
  // Keeps the window's origin for RestaurarOrigen.
  origen_guardado_ = ventana.origen;
  ventana.origen = entorno_.origen_libros_daisy;
  origen = entorno_.origen_libros_daisy;
  return true;
}

void Despacho::CopiarTextosRemotosAOrigenDaisy(Ventana& ventana, std::string& origen) {
  if (TipoDeUnidad(origen) <= platform::kDriveFixed) return;
  if (!platform::ListMatching(entorno_.origen_libros_daisy, "*").empty()) return;
  // Same conditions as the CD copy, but any file counts, and an empty origin is an error.
  if (platform::ListMatching(origen, "*").empty()) throw OrbalineError("Error: no hay archivos en Origen");
  if (entorno_.operaciones == nullptr) throw OrbalineError(kConversionNoDisponible);
  if (!OperacionArchivos(*entorno_.operaciones, kCopiar, "-" + platform::JoinPath(origen, "*"),
                         entorno_.origen_libros_daisy))
    throw OrbalineError("Error: no he podido copiar los textos en \"Libros Daisy (Origen)\"");
  origen_guardado_ = ventana.origen;
  ventana.origen = entorno_.origen_libros_daisy;
  origen = entorno_.origen_libros_daisy;
}

bool Despacho::CopiarArchivos(Ventana& ventana) {
  // Tick answers false while a copy is under way or lines remain.
  if (!copia_.Tick(ventana.boton)) return false;
  FinDeCopia(ventana);
  return true;
}

void Despacho::FinDeCopia(Ventana& ventana) {
  const Ajustes& ajustes = entorno_.ajustes;
  ventana.temporizador_copia = false;
  ventana.boton = kCaptionConvertir;
  if (primera_numerada_) EliminarSubcarpetasVacias(entorno_.carpetas.voz);
  entorno_.cues.EndOfCopy();
  ventana.enfocar_boton = true;

  // Folders and origin files are emptied only when every line was copied; after failures they keep
  // what was not copied.
  if (copia_.Fallos().empty()) {
    VaciarCarpetasDeTrabajo(entorno_.carpetas);
    // Removes the CD copy from the DAISY origin folder only when the setting asks for the origin
    // files to be deleted.
    if (copia_de_cd_ && ajustes.ElimArchOrigen) EliminarArchivos(entorno_.origen_libros_daisy);
    if (!conservar_origen_)
      EliminarArchivosEnOrigen({ajustes.ElimArchOrigen, ventana.origen, entorno_.origen_libros_texto});
  } else {
    // What was not copied is still in the working folders and the origin.
    entorno_.dialogs.ShowError(ListaDeFallos(copia_.Fallos()));
  }
  RestaurarOrigen(ventana);
  conservar_origen_ = false;
  // std::exchange empties the stored error, so it is shown only once.
  if (!error_tras_copia_.empty()) entorno_.dialogs.ShowError(std::exchange(error_tras_copia_, {}));

  // Pending messages are shown in order and the list is emptied in the same step.
  for (const std::string& message : std::exchange(ventana.mensajes_pendientes, {})) entorno_.dialogs.Inform(message);
  // Shuts the computer down only when asked to and when a shutdown function was supplied.
  if (ventana.apagar_al_terminar && entorno_.apagar_equipo) entorno_.apagar_equipo();
  entorno_.trabajos.RecuperarDescargas();
}

void Despacho::DetenerCopia(Ventana& ventana, bool terminar) {
  if (!copia_.Activo()) return;
  // true lets the current file finish and false cancels it. Unlike FinDeCopia, this leaves the
  // folders, the failure list and pending messages untouched.
  if (terminar) {
    copia_.Terminar();
  } else {
    copia_.Cancelar();
  }
  ventana.temporizador_copia = false;
  ventana.boton = kCaptionConvertir;
  RestaurarOrigen(ventana);
}

void Despacho::RestaurarOrigen(Ventana& ventana) {
  copia_de_cd_ = false;
  // std::exchange empties the saved origin, so a second call leaves the field alone.
  if (!origen_guardado_.empty()) ventana.origen = std::exchange(origen_guardado_, std::string());
}

}  // namespace app
