/*
 * Opens the current DAISY book by having the reading state load or build its index on the waiter's
 * worker thread, then plays the resume clip. PrimeraTecla first rebuilds the book list when it is
 * empty, or when archives can be unpacked.
 */
#include "app/daisy/apertura_daisy.h"

#include "app/core/orbaline_error.h"
#include "daisy/daisy_error.h"
#include "platform/mask.h"

namespace app {

void AperturaDaisy::AbrirLibro(const std::string& caption) {
  s_.player.Close();
  daisy::OpenHooks hooks;
  hooks.tone = [this](double hz) { s_.cues.Tone(audio::CueKind::kProgress, s_.forma_onda, hz); };
  hooks.history_path = s_.historial;
  hooks.caption = caption;
  daisy::OpenOutcome outcome;
  try {
    // A DaisyError thrown on the worker comes back through Run and is rethrown here as
    // OrbalineError with the same text.
    s_.waiter.Run([&] { outcome = estado_.CrearEstructuraLibroDaisy(hooks); });
  } catch (const daisy::DaisyError& error) {
    throw OrbalineError(error.what());
  }
  if (!outcome.message.empty()) s_.dialogs.Inform(outcome.message);
  if (estado_.books().empty()) return;

  // An open or play that fails falls through to the close, the negative cue and the stopped timer
  // below.
  if (outcome.sound_exists && s_.player.Open(outcome.sound_path)) {
    s_.player.SetLevel(estado_.volume());
    if (s_.player.PlayFrom(outcome.start_ms)) {
      if (s_.temporizador) s_.temporizador(true);
      return;
    }
  }
  s_.player.Close();
  s_.cues.Negative();
  if (s_.temporizador) s_.temporizador(false);
}

bool AperturaDaisy::LibraryHoldsArchives() const {
  return s_.descomprimir && !platform::ListMatching(s_.biblioteca, "*.zip").empty();
}

bool AperturaDaisy::PrimeraTecla(int ult_lib_daisy, const std::string& caption) {
  const bool archives = LibraryHoldsArchives();
  if (!archives && !estado_.books().empty()) return false;
  if (archives) s_.descomprimir();
  s_.waiter.Run([&] { estado_.HacerListaLibrosDaisy(s_.biblioteca, ult_lib_daisy); });
  if (estado_.books().empty()) {
    s_.player.Close();
    s_.cues.Negative();
    return true;
  }
  AbrirLibro(caption);
  return true;
}

}  // namespace app
