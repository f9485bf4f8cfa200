// The cue service's copy of the sound settings, taken from the settings
// record: made at start and again whenever a dialog changes the record.
#pragma once

#include <string>

#include "app/settings/ajustes.h"
#include "audio/cue_service.h"

namespace app {

// `program_folder` with its trailing "/"; the sound files live in its
// accesori/sonidos/.
audio::CueSettings CueSettingsFor(const Ajustes& ajustes, const std::string& program_folder);

}  // namespace app
