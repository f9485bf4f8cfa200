#include "engines/espeak/espeak_session.h"

#include <espeak-ng/espeak_ng.h>

#include <atomic>
#include <set>

namespace engines::espeak {
namespace {

struct SessionState {
  std::mutex use;  // held while one speaker uses the synthesizer
  std::atomic<bool> initialized = false;
  std::set<std::string> languages;  // every language espeak-ng has a voice for
  bool voice_known = false;  // whether `voice` is what espeak-ng has now
  EspeakVoice voice;
};

SessionState& State() {
  static SessionState state;
  return state;
}

int OnSamples(short* samples, int count, espeak_EVENT* events) {
  auto* sink = static_cast<SynthesisSink*>(events ? events->user_data : nullptr);
  if (!sink) return 0;
  return sink->OnSynthesis(samples, count, events) ? 0 : 1;
}

// The languages of espeak-ng's voices: each voice lists (priority byte,
// name) pairs ended by a zero priority.
std::set<std::string> VoiceLanguages() {
  std::set<std::string> languages;
  const espeak_VOICE** voices = espeak_ListVoices(nullptr);
  for (size_t i = 0; voices && voices[i]; ++i) {
    const char* entry = voices[i]->languages;
    while (entry && *entry) {
      const std::string name = entry + 1;
      languages.insert(name);
      entry += 1 + name.size() + 1;
    }
  }
  return languages;
}

}  // namespace

bool EspeakSession::Acquire(std::string& error) {
  SessionState& s = State();
  // Once espeak-ng is up, a new engine must not wait for the synthesizer: a
  // speaker may hold it for as long as its client leaves a notification
  // unaccepted, and that client may be the thread loading this engine.
  if (s.initialized.load()) return true;
  std::lock_guard use_lock(s.use);
  if (s.initialized.load()) return true;
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr,
                                     espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
  if (rate != kRate) {
    error = "espeak-ng could not be initialised (rate " + std::to_string(rate) + ")";
    return false;
  }
  espeak_SetSynthCallback(&OnSamples);
  s.languages = VoiceLanguages();
  s.voice_known = false;
  s.initialized.store(true);
  return true;
}

bool EspeakSession::KnowsLanguage(const std::string& language) {
  SessionState& s = State();
  return s.initialized.load() && s.languages.count(language) > 0;
}

EspeakSession::Use::Use() : lock_(State().use) {}

bool EspeakSession::Use::Apply(const EspeakVoice& voice) {
  SessionState& s = State();
  if (!s.voice_known || s.voice.name != voice.name) {
    s.voice_known = false;
    if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK) return false;
    // A new voice brings its own defaults: set every parameter again.
    s.voice = EspeakVoice{voice.name, -1, -1, -1, -1, -1};
    s.voice_known = true;
  }
  auto set = [](espeak_PARAMETER p, int value, int& current) {
    if (current != value) espeak_SetParameter(p, value, 0);
    current = value;
  };
  set(espeakRATE, voice.rate, s.voice.rate);
  set(espeakPITCH, voice.pitch, s.voice.pitch);
  set(espeakRANGE, voice.range, s.voice.range);
  set(espeakVOLUME, voice.volume, s.voice.volume);
  set(espeakWORDGAP, voice.word_gap, s.voice.word_gap);
  return true;
}

bool EspeakSession::Use::Synthesize(const std::string& utf8, SynthesisSink& sink) {
  // Never an end position: espeak-ng 1.51 reads past the text with one.
  const espeak_ERROR result = espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8, nullptr, &sink);
  return result == EE_OK;
}

std::string EspeakSession::Use::Phonemes(const std::string& utf8) {
  std::string out;
  const void* cursor = utf8.c_str();
  while (cursor != nullptr) {
    const char* clause = espeak_TextToPhonemes(&cursor, espeakCHARS_UTF8, 0);
    if (clause == nullptr) break;
    std::string_view text(clause);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) continue;
    if (!out.empty()) out += ' ';
    out += text;
  }
  return out;
}

}  // namespace engines::espeak
