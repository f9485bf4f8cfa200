// Entry point of one language module; ORB_ESPEAK_LANGUAGE is its espeak-ng
// voice, set per module file by the build.
#include "engines/espeak/espeak_module.h"

extern "C" __attribute__((visibility("default"))) int getObject(int which, EngineInterface** out) {
  return VoxEspeakGetObject(ORB_ESPEAK_LANGUAGE, which, out);
}
