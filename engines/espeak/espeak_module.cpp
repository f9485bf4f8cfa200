/*
 * Creates an espeak-ng engine for the named voice and hands back its interface, or -1 on bad
 * arguments.
 */
#include "engines/espeak/espeak_module.h"

#include "engines/espeak/espeak_engine.h"

extern "C" int VoxEspeakGetObject(const char* language, int which, EngineInterface** out) {
  if (out == nullptr) return -1;
  *out = nullptr;
  if (which != ENGINE_OBJECT_INTERFACE || language == nullptr) return -1;
  auto* engine = new engines::espeak::EspeakEngine(language);
  *out = engine->Interface();
  return 0;
}
