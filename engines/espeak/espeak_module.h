// The one export the language modules share: each module file (esp.syn,
// ita.syn ...) only names its espeak-ng voice.
#pragma once

#include "engines/engine_interface.h"

extern "C" __attribute__((visibility("default"))) int VoxEspeakGetObject(const char* language,
                                                                        int which,
                                                                        EngineInterface** out);
