// The language engine on espeak-ng: speaks positioned text in one language,
// resampled to the rate the library asked for, reporting word positions,
// phonemes and consumed input as espeak-ng's events arrive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engines/common/engine_core.h"
#include "engines/espeak/engine_text.h"
#include "engines/espeak/espeak_session.h"
#include "engines/espeak/resampler.h"

namespace engines::espeak {

class EspeakEngine : public EngineCore, private SynthesisSink {
 public:
  // `language` is espeak-ng's voice name for the language ("es", "pt-br").
  explicit EspeakEngine(std::string language) : language_(std::move(language)) {}

 protected:
  int Initialize() override;
  void Speak(const PositionedText& text) override;
  std::string SpellPhonemes(const PositionedText& text) override;

 private:
  bool OnSynthesis(const short* samples, int count, const espeak_EVENT* events) override;
  void Resample(const short* samples, size_t count);
  Resampler& ResamplerFor(int rate);

  std::string language_;
  std::unique_ptr<Resampler> resampler_;
  std::vector<int16_t> resampled_;
  // The synthesis in progress.
  const EngineText* text_ = nullptr;
  long samples_seen_ = 0;
  uint32_t word_position_ = 0;
};

}  // namespace engines::espeak
