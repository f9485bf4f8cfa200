/*
 * Wires a synthesizer together: its controller gets the notifier, the environment, the
 * process-wide audio output registry and a freshly opened module table. The text splitter's
 * segments reach that controller through a feed.
 */
#include "speech/synth/synthesizer.h"

#include "speech/common/synth_result.h"
#include "speech/synth/process_registries.h"

namespace vox {
namespace {

AudioOutputRegistry& ProcessAudioOutputs() { return SharedRegistries().audioOutputs; }

std::unique_ptr<ModuleTable> OpenModuleTable() {
  auto configuration = std::make_unique<ConfigReader>();
  configuration->Open();
  return std::make_unique<ModuleTable>(std::move(configuration));
}

}  // namespace

int ControllerFeed::Segment(std::string segment) {
  // Audio usability is checked first, so when both checks would fail its result wins over
  // kSynthNoModule.
  if (const int audio = controller_.AudioUsable(); audio != kSynthOk) return audio;
  if (!controller_.HasEngine()) return kSynthNoModule;
  return controller_.QueueText(std::move(segment));
}

int ControllerFeed::Language(LanguageId id) { return controller_.QueueTextLanguageSwitch(id); }

// Member order matters here: notifier and environment are declared before controller, and
// textSplitter after it, so each object exists before anything holding a reference to it is built.
Synthesizer::Synthesizer()
    : controller(std::make_unique<Controller>(environment, notifier, ProcessAudioOutputs(),
                                              OpenModuleTable())),
      textSplitter(std::make_unique<ControllerFeed>(*controller)) {}

std::optional<LanguageModuleRecord> DefaultLanguage(ConfigReader& configuration) {
  std::optional<std::string> lowest;
  for (auto name = configuration.FirstSection(); name; name = configuration.NextSection()) {
    // Example: sections listed as 2.0 then 1.0 give 1.0.
    if (!lowest || *name < *lowest) lowest = *name;
  }
  if (!lowest) return std::nullopt;
  return RecordOfSection(*lowest);
}

}  // namespace vox
