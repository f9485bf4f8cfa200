/*
 * Runs espeak-ng for one run of positioned text. Speak converts the text and applies the voice
 * mapped from the language and settings inside an EspeakSession::Use. It then synthesizes, with
 * OnSynthesis receiving each chunk of samples and its events. Samples pass through a Resampler
 * from the session rate to the chosen output rate. Word and sentence events report positions
 * through Reach, and phoneme events report symbols at the last word position. text_ and
 * samples_seen_ are valid only during Synthesize.
 */
#include "engines/espeak/espeak_engine.h"

#include <algorithm>
#include <iterator>

#include "engines/espeak/voice_mapping.h"

namespace engines::espeak {

int EspeakEngine::Initialize() {
  std::string error;
  // Fails if the session cannot be acquired or the session does not know this engine's language.
  if (!EspeakSession::Acquire(error)) return -1;
  return EspeakSession::KnowsLanguage(language_) ? 0 : -1;
}

Resampler& EspeakEngine::ResamplerFor(int rate) {
  // The resampler is rebuilt only when the output rate changes, for example after esr0 switches it
  // to 8000.
  if (!resampler_ || resampler_->OutRate() != rate)
    resampler_ = std::make_unique<Resampler>(EspeakSession::kRate, rate);
  return *resampler_;
}

void EspeakEngine::Speak(const PositionedText& positioned) {
  const EngineText text = ToEngineText(positioned);
  Resampler& resampler = ResamplerFor(Settings().OutputRate());
  {
    EspeakSession::Use use;
    if (!use.Apply(MapVoice(language_, Settings()))) return;
    // OnSynthesis reads positions through text_, so it points at the local text only while
    // Synthesize runs.
    text_ = &text;
    samples_seen_ = 0;
    // Phonemes that arrive before the first word event are reported at the text's first position.
    word_position_ = text.PositionOf(1);
    use.Synthesize(text.utf8, *this);
    text_ = nullptr;
  }
  // The samples the resampler still holds are flushed after the session use ends.
  resampler.Flush(resampled_);
  EmitSamples(resampled_.data(), resampled_.size());
}

void EspeakEngine::Resample(const short* samples, size_t count) {
  if (count == 0) return;
  resampler_->Process(samples, count, resampled_);
  EmitSamples(resampled_.data(), resampled_.size());
}

bool EspeakEngine::OnSynthesis(const short* samples, int count, const espeak_EVENT* events) {
  if (Aborted()) return false;
  const long chunk_start = samples_seen_;
  long delivered = 0;  // samples of this chunk already passed on
  for (const espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    // Speech before the event goes out first, so that what the event reports
    // follows the samples that precede it.
    const long at = std::clamp<long>(e->sample - chunk_start, delivered, samples ? count : 0);
    if (samples && at > delivered) Resample(samples + delivered, at - delivered);
    delivered = std::max(delivered, at);
    switch (e->type) {
      case espeakEVENT_WORD:
      case espeakEVENT_SENTENCE:
        word_position_ = text_->PositionOf(e->text_position);
        // Returns false as soon as Reach does, without passing on the rest of the chunk.
        if (!Reach(word_position_)) return false;
        break;
      case espeakEVENT_PHONEME: {
        // The buffer is one byte longer than id.string and starts zeroed, so the symbol stays
        // terminated even when all bytes of id.string are used.
        char symbol[sizeof e->id.string + 1] = {};
        std::copy(std::begin(e->id.string), std::end(e->id.string), symbol);
        EmitPhoneme(symbol, word_position_);
        break;
      }
      default:
        break;
    }
    if (Aborted()) return false;
  }
  if (samples && count > delivered) Resample(samples + delivered, count - delivered);
  // Chunks without samples leave the running count unchanged, so event offsets in later chunks
  // stay correct.
  samples_seen_ += samples ? count : 0;
  return !Aborted();
}

std::string EspeakEngine::SpellPhonemes(const PositionedText& positioned) {
  const EngineText text = ToEngineText(positioned);
  EspeakSession::Use use;
  if (!use.Apply(MapVoice(language_, Settings()))) return {};
  return use.Phonemes(text.utf8);
}

}  // namespace engines::espeak
