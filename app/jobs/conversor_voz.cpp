/*
 * Runs the voice jobs. A converter line prepares the texts, writes the converter's ini and starts
 * it as a watched program. Its end callback records whether it finished and presses Mover. Other
 * lines record with a system voice, which the copy timer ticks. Mover hands the job kept in
 * textos_, titulo_ and subcarpeta_ to MoverVorandel, with incompleto_ and the error line deciding
 * the message. TextoAMp3 must therefore precede AlTerminar, and AlTerminar must precede Mover.
 */
#include "app/jobs/conversor_voz.h"

#include <csignal>
#include <utility>

#include "app/dispatch/conversion_list.h"
#include "app/jobs/grabar_con_voz.h"
#include "app/jobs/mover_vorandel.h"
#include "app/jobs/texto_a_mp3.h"
#include "audio/vorandel_ini.h"
#include "audio/voice_settings.h"
#include "audio/voz_sistema.h"
#include "platform/file_rename.h"
#include "platform/atomic_file.h"
#include "platform/file_tree.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {
namespace {

// The marker of the converter's error line in its log.
constexpr char kLineaDeError[] = "* ERRORE: ";

// The converter's error line of its output, without the line end.
std::string LineaDeError(const std::string& salida) {
  // For example "ok\n* ERRORE: x\r\nfin" gives "* ERRORE: x". Without the marker the answer is "".
  const size_t a = salida.find(kLineaDeError);
  if (a == std::string::npos) return {};
  const size_t b = salida.find_first_of("\r\n", a);
  return salida.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

// Answers -1 when the line is not in the list.
int IndiceDeLinea(const std::vector<std::string>& lineas, const std::string& linea) {
  for (size_t i = 0; i < lineas.size(); ++i)
    if (lineas[i] == linea) return static_cast<int>(i);
  return -1;
}

}  // namespace

ConversorVoz::ConversorVoz(const ServiciosTrabajo& servicios, GanchosVoz ganchos)
    : s_(servicios), ganchos_(std::move(ganchos)) {}

ConversorVoz::~ConversorVoz() {
  // SIGTERM is sent only while the watch still runs this converter.
  if (Convirtiendo()) Detener(SIGTERM);
}

std::string ConversorVoz::CarpetaVorandel() const {
  const std::string carpeta = platform::DirectoryOf(s_.layout.vorandel);
  // Drops the last character of DirectoryOf's result, the separator it ends with. An empty folder
  // stays empty.
  return carpeta.empty() ? carpeta : carpeta.substr(0, carpeta.size() - 1);
}

// The flag alone is not enough: the converter counts as running only while the executor is still
// watching.
bool ConversorVoz::Convirtiendo() const { return convirtiendo_ && s_.ejecutor && s_.ejecutor->Vigilando(); }

platform::ProcessSpec ConversorVoz::OrdenDeTrabajo() const {
  platform::ProcessSpec spec;
  // The converter is handed the list file listatxt.txt in Temp as an "@" argument.
  spec.argv = {s_.layout.vorandel, "@" + platform::JoinPath(s_.layout.temp, "listatxt.txt")};
  spec.environment = {{"VORANDEL_HOME", CarpetaVorandel()}};
  // Both streams go to vorandel.log, which AlTerminar reads for the error line.
  spec.stdout_path = platform::JoinPath(s_.layout.temp, "vorandel.log");
  spec.stderr_path = spec.stdout_path;
  spec.own_process_group = true;
  return spec;
}

void ConversorVoz::TextoAMp3(Trabajos& trabajos, const std::string& origen, const std::string& destino,
                             const std::string& linea) {
  // A busy executor would lose this job's end, so the job is refused.
  if (s_.ejecutor == nullptr || s_.ejecutor->Vigilando()) {
    s_.cues->Negative();
    return;
  }
  // A line that is not the converter's records with a system voice.
  if (!EsLineaDelConversor(linea)) return GrabarConVozDelSistema(trabajos, origen, destino, linea);

  TrabajoVoz trabajo = PrepararTextoAMp3(s_, trabajos, origen, destino, linea);
  if (trabajo.cancelado) return;

  // The converter's folders of an earlier run must not mix in.
  for (const std::string& carpeta : platform::ListMatching(s_.layout.tmp3_temp, "*", true))
    platform::RemoveTree(platform::JoinPath(s_.layout.tmp3_temp, carpeta), {});
  const std::string ini = platform::JoinPath(CarpetaVorandel(), "vorandel.ini");
  if (audio::EscribirIniVoran(ini, trabajo.claves) != 0)
    throw OrbalineError("Imposible abrir [" + ini + "] para escritura");

  // The chosen line's index is saved as the default voice before the job starts.
  if (s_.voz) audio::GuardarVozPorDefecto(s_.ruta_ajustes, IndiceDeLinea(Lineas(), linea), *s_.voz);
  textos_ = std::move(trabajo.textos);
  titulo_ = std::move(trabajo.titulo);
  subcarpeta_ = std::move(trabajo.subcarpeta);
  // Reset before the start, so that a new job never inherits the last one's failure.
  incompleto_ = false;
  linea_de_error_.clear();
  // The button is disabled before the start. If ExecuteClick throws, it is enabled again and the
  // error passes on. convirtiendo_ is set only after a successful start.
  if (ganchos_.boton_habilitado) ganchos_.boton_habilitado(false);
  try {
    // The callback captures `this`; the destructor stops the converter when it is still watched.
    s_.ejecutor->ExecuteClick(OrdenDeTrabajo(), [this](const FinDePrograma& fin) { AlTerminar(fin); });
  } catch (...) {
    if (ganchos_.boton_habilitado) ganchos_.boton_habilitado(true);
    throw;
  }
  convirtiendo_ = true;
}

std::vector<std::string> ConversorVoz::Lineas() const {
  // The window's hook when given, or else the conversion list itself.
  return ganchos_.lineas ? ganchos_.lineas() : ListaConversiones(true);
}

void ConversorVoz::GrabarConVozDelSistema(Trabajos& trabajos, const std::string& origen, const std::string& destino,
                                          const std::string& linea) {
  const std::vector<std::string> lineas = Lineas();
  const int indice = IndiceDeLinea(lineas, linea);
  const int voz = VozDeLinea(lineas, indice);
  // The line must map to one of VozEspeak's voices, or the conversion is not available.
  if (voz < 0 || voz >= static_cast<int>(audio::VozEspeak::Voces().size()))
    throw OrbalineError(kConversionNoDisponible);
  // Only one recording at a time; a second one gets the negative cue.
  if (grabacion_) {
    s_.cues->Negative();
    return;
  }
  TrabajoVoz trabajo = PrepararTextoAMp3(s_, trabajos, origen, destino, linea);
  if (trabajo.cancelado) return;
  auto grabacion = std::make_unique<TrabajoVozSistema>(s_, std::move(trabajo.textos), destino, voz);
  // A recording that does not start is dropped, and no voice is saved.
  if (!grabacion->Empezar()) return;
  if (s_.voz) audio::GuardarVozPorDefecto(s_.ruta_ajustes, indice, *s_.voz);
  // Kept only once started; the grabar hook tells the window to tick it.
  grabacion_ = std::move(grabacion);
  if (ganchos_.grabar) ganchos_.grabar();
}

bool ConversorVoz::TickGrabacion() {
  if (!grabacion_) return false;
  bool sigue = false;
  try {
    sigue = grabacion_->Tick();
  } catch (...) {
    // A failing tick drops the recording, so a new one can start after the error.
    grabacion_.reset();
    throw;
  }
  if (!sigue) grabacion_.reset();
  return sigue;
}

void ConversorVoz::VistaPreviaDelSistema(int voz) {
  const std::string muestra = platform::JoinPath(s_.layout.folder, "accesori/txtamp3.txt");
  std::string texto;
  if (!platform::IsFile(muestra) || platform::ReadWholeFile(muestra, texto) != 0) {
    s_.cues->Negative();
    return;
  }
  const std::string wav = platform::JoinPath(s_.layout.temp, "muestra.wav");
  // Written beside it and renamed over it: a preview still playing keeps
  // reading its own file until the new one cuts it.
  const std::string parte = wav + ".part";
  std::string error;
  bool bien = false;
  auto hablar = [&] {
    audio::VozEspeak hablador;
    hablador.Rate(RateDeVelocidad(s_.voz ? s_.voz->VelSapi5 : 3));
    bien = hablador.Voice(voz) && hablador.AbrirWav(parte, error) && hablador.Speak(texto, error) &&
           hablador.CerrarWav(error);
  };
  // Run through the waiter when there is one, so the window keeps painting; otherwise it runs
  // inline.
  if (s_.waiter) {
    s_.waiter->Run(hablar);
  } else {
    hablar();
  }
  // On any failure the part file is removed. The speaker's error is raised, or a write error
  // naming the wav when the speaker gave none.
  if (!bien || platform::RenameReplacing(parte, wav) != 0) {
    platform::RemoveFileIfPresent(parte);
    throw OrbalineError(error.empty() ? "Error al escribir [" + wav + "]" : error);
  }
  s_.cues->File(audio::CueKind::kPreview, wav);
}

void ConversorVoz::AlTerminar(const FinDePrograma& fin) {
  // Cleared first, so Convirtiendo is false when the hooks run.
  convirtiendo_ = false;
  // The output goes with Temp when "Mover" empties it: read it now.
  std::string salida;
  platform::ReadWholeFile(platform::JoinPath(s_.layout.temp, "vorandel.log"), salida);
  linea_de_error_ = LineaDeError(salida);
  // A restore file left in the converter's folder counts as an unfinished run.
  const bool restauracion = platform::Exists(platform::JoinPath(CarpetaVorandel(), "vorandel.dat"));
  // Any of the four conditions keeps the origin's texts when the files are moved.
  incompleto_ = fin.detenido || fin.codigo != 0 || restauracion || !linea_de_error_.empty();
  if (ganchos_.boton_habilitado) ganchos_.boton_habilitado(true);
  if (ganchos_.pulsar_mover) ganchos_.pulsar_mover();
}

ResultadoVoz ConversorVoz::Mover(const std::string& destino) {
  ResultadoVoz resultado;
  const ListaMover lista =
      MoverVorandel({s_.layout.tmp3_temp, textos_, titulo_, destino, subcarpeta_}, *s_.ajustes, *s_.dialogs);
  resultado.lista_copia = lista.lineas;
  resultado.conservar_origen = incompleto_;
  // The move's own error wins; otherwise an unfinished run gives kVorandelNoTermino. For example,
  // a run stopped with an error line gives kVorandelNoTermino, "\n" and "* ERRORE: ...".
  resultado.error = !lista.error.empty() ? lista.error : incompleto_ ? std::string(kVorandelNoTermino) : "";
  if (!resultado.error.empty() && !linea_de_error_.empty()) resultado.error += "\n" + linea_de_error_;
  // Cleared only when lines were moved, so a move that found nothing keeps the job.
  if (!lista.lineas.empty()) textos_.clear();
  return resultado;
}

void ConversorVoz::PreguntarDetener() {
  if (!Convirtiendo()) return;
  const Answer a =
      s_.dialogs->Ask({"ORBALINE", kDetenerConversion, Buttons::kYesNo, Icon::kQuestion, Answer::kNo});
  // The default answer is No; only Yes sends SIGINT.
  if (a == Answer::kYes) Detener(SIGINT);
}

void ConversorVoz::Detener(int senal) {
  if (Convirtiendo()) s_.ejecutor->Senal(senal);
}

void ConversorVoz::VistaPrevia(const std::string& linea) {
  const std::string muestra = platform::JoinPath(s_.layout.folder, "accesori/txtamp3.txt");
  if (!platform::IsFile(muestra)) {
    s_.cues->Negative();
    return;
  }
  const audio::ClavesIni claves = ClavesParaLinea(s_, linea);
  const std::string ini = platform::JoinPath(CarpetaVorandel(), "vorandel.ini");
  if (audio::EscribirIniVoran(ini, claves) != 0) throw OrbalineError("Imposible abrir [" + ini + "] para escritura");
  platform::ProcessSpec spec;
  // "/TITOLO=No" is used only when voice settings exist and LeerTitulo is 0; otherwise "Si". The
  // "/BR=" value comes from CalidadVocesSonavel.
  spec.argv = {s_.layout.vorandel, std::string("/TITOLO=") + (s_.voz && s_.voz->LeerTitulo == 0 ? "No" : "Si"),
               "/BR=" + std::to_string(s_.ajustes->CalidadVocesSonavel), "/TEST", muestra};
  spec.environment = {{"VORANDEL_HOME", CarpetaVorandel()}};
  // A preview still speaking goes on; the new one speaks beside it.
  if (vista_previa_.Started()) vista_previa_.Poll();
  platform::Process proceso;
  std::string error;
  // The message names the command line, not the start error.
  if (!proceso.Start(spec, error)) throw OrbalineError(kErrorAlEjecutar + LineaDeOrden(spec.argv));
  vista_previa_ = std::move(proceso);
}

}  // namespace app
