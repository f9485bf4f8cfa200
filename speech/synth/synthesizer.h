// The synthesizer object behind a vox instance: the speech controller and
// its worker, the notifier that reports to the client's thread, the
// environment of the current language and the feed of the text splitter.
#pragma once

#include <memory>

#include "speech/languages/environment_store.h"
#include "speech/languages/text_splitter.h"
#include "speech/synth/controller.h"
#include "speech/synth/dictionary_records.h"
#include "speech/synth/notifier.h"

namespace vox {

// Hands the splitter's segments and language switches to the controller.
class ControllerFeed : public SegmentSink {
 public:
  explicit ControllerFeed(Controller& controller) : controller_(controller) {}
  int Segment(std::string segment) override;
  int Language(LanguageId id) override;

 private:
  Controller& controller_;
};

struct Synthesizer {
  Synthesizer();

  Notifier notifier;
  EnvironmentStore environment;
  std::unique_ptr<Controller> controller;
  // Where the text splitter hands its segments and switches: the
  // controller, through a ControllerFeed.
  std::unique_ptr<SegmentSink> textSplitter;
  // Result of attaching the default language; non-zero: the object is unusable.
  int constructionResult = 0;
  // The dictionaries handed out (their texts are the controller's).
  DictionaryRegistry dictionaries;
};

// The default language of a configuration: the section whose name compares
// lowest as a byte string. Nothing when there is no section.
std::optional<LanguageModuleRecord> DefaultLanguage(ConfigReader& configuration);

}  // namespace vox
