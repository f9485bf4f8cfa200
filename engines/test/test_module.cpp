// Entry point of the test engine module.
#include <cstdlib>

#include "engines/engine_interface.h"
#include "engines/test/test_engine.h"

// Each successful call creates a new engine with switches from VOX_TEST_ENGINE, or none when it is
// unset. out is cleared before any other request is refused.
extern "C" __attribute__((visibility("default"))) int getObject(int which, EngineInterface** out) {
  if (out == nullptr) return -1;
  *out = nullptr;
  if (which != ENGINE_OBJECT_INTERFACE) return -1;
  const char* list = std::getenv("VOX_TEST_ENGINE");
  auto* engine = new engines::TestEngine(engines::ParseTestEngineSwitches(list ? list : ""));
  *out = engine->Interface();
  return 0;
}
