/*
 * Copies the record's sound choices one by one into the cue service's settings, with the sound
 * files sought in the program folder's accesori/sonidos/.
 */
#include "app/window/cue_settings.h"

namespace app {

audio::CueSettings CueSettingsFor(const Ajustes& ajustes, const std::string& program_folder) {
  audio::CueSettings cues;
  cues.sounds_folder = program_folder + "accesori/sonidos/";
  cues.affirmative_file = ajustes.SonAfirm;
  cues.negative_file = ajustes.SonNeg;
  cues.end_of_copy_file = ajustes.SonFinCopia;
  cues.wave_form = ajustes.SonDef;
  cues.affirmative_hz = ajustes.fSonDefAfirm;
  cues.negative_hz = ajustes.fSonDefNeg;
  cues.volume = ajustes.VolSonDef;
  return cues;
}

}  // namespace app
