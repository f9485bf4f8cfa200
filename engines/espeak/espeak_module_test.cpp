// The espeak-ng modules driven through their interface, as the library does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "engines/common/engine_driver.h"

namespace engines {
namespace {

using Event = EngineDriver::Event;
using Clock = std::chrono::steady_clock;

// Path of a built language module: the bin directory, then the code, then ".syn". For example,
// "esp" gives ORB_BIN_DIR followed by "/esp.syn".
std::string Module(const std::string& code) { return std::string(ORB_BIN_DIR) + "/" + code + ".syn"; }

// Windows-1252 text, as the library hands it over.
const char kSpanish[] =
    "Hola, \xBF" "c\xF3mo est\xE1s? Esta es una prueba del sintetizador de voz en espa\xF1ol.";
const char kItalian[] =
    "Buongiorno, questa \xE8 una prova della sintesi vocale in lingua italiana.";

// Duration of a sample count at a rate; 11025 samples at 11025 Hz are one second.
double Seconds(size_t samples, int rate) { return double(samples) / rate; }

// Root mean square of the samples, 0 for an empty vector, so a failed run reads as silence instead
// of dividing by zero.
double Rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// What one request produced: its samples, the driver's recorded events and the total input the
// engine reported consumed.
struct Spoken {
  std::vector<int16_t> samples;
  std::vector<Event> events;
  int64_t consumed;
};

// Loads the module, applies the annotations, then speaks the text. If the module fails to load, it
// returns an empty Spoken whose consumed is zero, so the caller's expectations fail instead of
// reading missing output.
Spoken Speak(const std::string& code, const char* text, const char* annotations = "") {
  EngineDriver d(Module(code));
  EXPECT_TRUE(d.Ok()) << d.Error();
  if (!d.Ok()) return {};
  EXPECT_EQ(d.Attach(), 0);
  EXPECT_EQ(d.Annotate(annotations), 0);
  // Clear sits between the annotations and the text; the other tests also call it before each text
  // whose output they measure.
  d.Clear();
  EXPECT_EQ(d.Text(text), 0);
  EXPECT_EQ(d.Annotate(""), 0);
  return {d.Samples(), d.Events(), d.ConsumedTotal()};
}

TEST(EspeakModuleTest, SpanishAndItalianAtBothRatesArePlausibleSpeech) {
  const struct {
    const char* code;
    const char* text;
  } languages[] = {{"esp", kSpanish}, {"ita", kItalian}};
  for (const auto& language : languages) {
    const size_t length = std::string(language.text).size();
    double seconds_at[2] = {};
    for (int rate_flag : {0, 1}) {
      // Flag 0 pairs with 8000 Hz and flag 1 with 11025 Hz, the rates the samples are then timed
      // at.
      const int rate = rate_flag ? 11025 : 8000;
      const std::string annotation = "`esr" + std::to_string(rate_flag);
      Spoken s = Speak(language.code, language.text, annotation.c_str());
      const double seconds = Seconds(s.samples.size(), rate);
      seconds_at[rate_flag] = seconds;
      // About 12 characters a second at normal speed; not silence.
      EXPECT_GT(seconds, length * 0.03) << language.code << " " << rate;
      // Worked bound: at 12 characters a second, a text of L characters lasts about L/12 = 0.083 L
      // seconds, inside the 0.03 L to 0.15 L window.
      EXPECT_LT(seconds, length * 0.15) << language.code << " " << rate;
      EXPECT_GT(Rms(s.samples), 500) << language.code << " " << rate;
      // Consumed input is one more than the text's length, as with "Otra vez." below (9
      // characters, 10 consumed).
      EXPECT_EQ(s.consumed, static_cast<int64_t>(length) + 1) << language.code;
    }
    // The same speech at either rate: only the sampling differs.
    EXPECT_NEAR(seconds_at[0], seconds_at[1], seconds_at[1] * 0.1) << language.code;
  }
}

TEST(EspeakModuleTest, MarkersFireInTextOrderAsSpeechReachesThem) {
  EngineDriver d(Module("esp"));
  ASSERT_EQ(d.Attach(), 0);
  const std::string text = kSpanish;
  // Markers are tied to the text positions where these words begin, found in the text before it is
  // spoken.
  const uint32_t words[] = {static_cast<uint32_t>(text.find("Esta")),
                            static_cast<uint32_t>(text.find("prueba")),
                            static_cast<uint32_t>(text.find("voz"))};
  // Inserted out of order; they must come back in text order.
  d.Ops().insert_marker_at(d.Iface(), 30, words[2]);
  d.Ops().insert_marker_at(d.Iface(), 10, words[0]);
  d.Ops().insert_marker_at(d.Iface(), 20, words[1]);
  ASSERT_EQ(d.Text(kSpanish), 0);
  // Marker 40 is inserted after the text with no position; the test expects it to fire at the very
  // end, at the total sample count.
  d.Ops().insert_marker(d.Iface(), 40);
  ASSERT_EQ(d.Annotate(""), 0);
  EXPECT_EQ(d.Markers(), (std::vector<int32_t>{10, 20, 30, 40}));
  std::vector<int64_t> at;
  // Collects each marker event's b, which the checks below compare against sample counts.
  for (const Event& e : d.Events())
    if (e.kind == Event::kMarker) at.push_back(e.b);
  const int64_t total = static_cast<int64_t>(d.SampleCount());
  ASSERT_EQ(at.size(), 4u);
  EXPECT_GT(at[0], total / 10);  // after "Hola, ¿cómo estás?" was spoken
  EXPECT_LT(at[0], at[1]);
  EXPECT_LT(at[1], at[2]);
  EXPECT_LT(at[2], total);
  EXPECT_EQ(at[3], total);
  // Phoneme records arrive with keys of espeak-ng's mnemonics, at positions
  // inside the text.
  int phonemes = 0;
  for (const Event& e : d.Events()) {
    if (e.kind != Event::kPhoneme) continue;
    ++phonemes;
    EXPECT_NE(e.a, 0);
    EXPECT_LE(e.b, static_cast<int64_t>(text.size()));
  }
  // More than 30 phoneme events are expected for a sentence of this length.
  EXPECT_GT(phonemes, 30);
}

TEST(EspeakModuleTest, AbortFromAnotherThreadStopsPromptly) {
  EngineDriver d(Module("esp"));
  ASSERT_EQ(d.Attach(), 0);
  std::string book;
  // Forty copies of the sentence make a request long enough that the abort lands mid-speech.
  for (int i = 0; i < 40; ++i) book += std::string(kSpanish) + " ";  // about three minutes
  // A marker near the end of the book: since speech stops long before it, the test expects it
  // never to be reported.
  d.Ops().insert_marker_at(d.Iface(), 7, static_cast<uint32_t>(book.size() - 10));
  std::atomic<bool> done{false};
  Clock::time_point aborted_at;
  std::thread stopper([&] {
    while (d.SampleCount() < 11025 && !done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    aborted_at = Clock::now();
    d.Ops().set_abort(d.Iface(), 1);
    d.Ops().set_abort(d.Iface(), 0);  // a stop sets it back at once
  });
  EXPECT_EQ(d.Text(book.c_str()), 0);
  const Clock::time_point returned = Clock::now();
  done = true;
  stopper.join();
  // Text must return within 250 ms of the abort.
  EXPECT_LT(returned - aborted_at, std::chrono::milliseconds(250));
  EXPECT_LT(Seconds(d.SampleCount(), 11025), 20.0);
  // Less than a quarter of the input may be reported consumed after the abort.
  EXPECT_LT(d.ConsumedTotal(), static_cast<int64_t>(book.size() / 4));
  ASSERT_EQ(d.Annotate(""), 0);
  EXPECT_TRUE(d.Markers().empty());
  // The engine speaks normally afterwards.
  d.Clear();
  ASSERT_EQ(d.Text("Otra vez."), 0);
  EXPECT_GT(Seconds(d.SampleCount(), 11025), 0.3);
  EXPECT_EQ(d.ConsumedTotal(), 10);
}

TEST(EspeakModuleTest, AnnotationsAreAppliedNotSpoken) {
  // Read aloud, the annotations would take longer than the words themselves;
  // applied, they cost at most the pauses where the text is split.
  const double plain = Speak("esp", "uno dos tres").samples.size();
  // The annotation codes without backticks are plain words and get read aloud.
  const double read_aloud = Speak("esp", "uno ts1 pp0 dos da0 ty0 tres").samples.size();
  Spoken annotated = Speak("esp", "uno `ts1`pp0 dos `da0`ty0 tres");
  // Worked bounds: annotated speech may be at most 40% longer than plain speech and at most 70% of
  // the read-aloud length.
  EXPECT_LT(annotated.samples.size(), plain * 1.4);
  EXPECT_LT(annotated.samples.size(), read_aloud * 0.7);
  int items = 0;
  for (const Event& e : annotated.events) items += e.kind == Event::kItem;
  // One item event per annotation, four in all; consumed 31 is the 30-character text plus one.
  EXPECT_EQ(items, 4);
  EXPECT_EQ(annotated.consumed, 31);
}

TEST(EspeakModuleTest, VoiceItemsAudiblyMeanMore) {
  // vs30 maps to 125 words per minute (30·1.406 + 70.25 + 900·0.014 + 0.5) and vs120 to 441. The
  // fast run is therefore about a third of the slow one, well under the 0.7 bound.
  const double slow = Speak("ita", kItalian, "`vs30").samples.size();
  const double fast = Speak("ita", kItalian, "`vs120").samples.size();
  EXPECT_LT(fast, slow * 0.7);
  // vv15 maps to amplitude 30 and vv90 to 180, six times as loud; the test asks only for twice the
  // RMS.
  EXPECT_LT(Rms(Speak("ita", kItalian, "`vv15").samples) * 2,
            Rms(Speak("ita", kItalian, "`vv90").samples));
}

TEST(EspeakModuleTest, PhonemeOutputGivesEspeakMnemonicsInsteadOfSamples) {
  EngineDriver d(Module("esp"));
  ASSERT_EQ(d.Attach(), 0);
  // With phoneme output selected by this annotation, no samples come out, yet the text is still
  // consumed: 10 characters plus one.
  ASSERT_EQ(d.Annotate("`espr1"), 0);
  ASSERT_EQ(d.Text("Hola mundo"), 0);
  EXPECT_EQ(d.SampleCount(), 0u);
  EXPECT_EQ(d.ConsumedTotal(), 11);
  char buffer[256];
  int written = 0;
  // read_phonemes writes the mnemonics and their length; the string is built from that length, not
  // from a terminator.
  ASSERT_EQ(d.Ops().read_phonemes(d.Iface(), buffer, sizeof buffer, &written), 0);
  EXPECT_EQ(std::string(buffer, written), "'ola m'undo");
}

TEST(EspeakModuleTest, ActiveDictionaryChangesWhatIsSpoken) {
  EngineDriver d(Module("esp"));
  ASSERT_EQ(d.Attach(), 0);
  const EngineOperations& ops = d.Ops();
  const int id = ops.new_dictionary(d.Iface());
  ASSERT_EQ(ops.update_dictionary(d.Iface(), id, 0, "ONU",
                                  "Organizaci\xF3n de las Naciones Unidas"), 0);
  // A volume read from its file: an abbreviation espeak-ng itself does not know.
  const std::string file =
      std::string(testing::TempDir()) + "espeak-dictionary-" + std::to_string(getpid()) + ".dic";
  std::ofstream(file, std::ios::binary) << "; mine\r\nAvda.=avenida\r\n[end]\r\n";
  ASSERT_EQ(ops.load_dictionary(d.Iface(), id, 2, file.c_str()), 0);
  // The file is removed right after loading, so the entries must already be held by the engine.
  std::remove(file.c_str());
  ASSERT_EQ(d.Annotate("`espr1"), 0);
  auto phonemes = [&](const char* text) {
    EXPECT_EQ(d.Text(text), 0);
    char buffer[256];
    int written = 0;
    ops.read_phonemes(d.Iface(), buffer, sizeof buffer, &written);
    return std::string(buffer, written);
  };
  const std::string before = phonemes("la ONU en la Avda. Mayor");
  ASSERT_EQ(ops.activate_dictionary(d.Iface(), id), 0);
  // After activation the text is in lower case while the entries are written "ONU" and "Avda.", so
  // the expected phonemes also require the entries to match regardless of case.
  const std::string after = phonemes("la onu en la avda. Mayor");
  EXPECT_NE(after.find("naTj'ones"), std::string::npos) << after;
  EXPECT_NE(after.find("aBen'iDa"), std::string::npos) << after;
  EXPECT_EQ(before.find("naTj'ones"), std::string::npos) << before;
  EXPECT_EQ(before.find("aBen'iDa"), std::string::npos) << before;
}

TEST(EspeakModuleTest, EveryLanguageModuleSpeaks) {
  for (const char* code : {"esp", "ita", "fra", "deu", "eng", "enu", "ptb"}) {
    // Timed at 11025 Hz, the rate this file uses for speech with no rate annotation.
    Spoken s = Speak(code, "Ana, 1 2 3.");
    EXPECT_GT(Seconds(s.samples.size(), 11025), 0.5) << code;
  }
}

TEST(EspeakModuleTest, LanguagesShareTheSynthesizerAcrossThreads) {
  // Each engine keeps its own voice: alternating with another language on
  // another thread must not change how long its own sentence takes.
  // The modules are loaded and unloaded on this thread: only speech runs on
  // two threads at once, as when two library instances speak.
  EngineDriver spanish_engine(Module("esp"));
  EngineDriver italian_engine(Module("ita"));
  ASSERT_EQ(spanish_engine.Attach(), 0);
  ASSERT_EQ(italian_engine.Attach(), 0);
  // vs40 gives 149 words per minute, while vs140 gives 541, clamped to 450. Spanish is therefore
  // slow and Italian fast.
  ASSERT_EQ(spanish_engine.Annotate("`v2 `vs40"), 0);
  ASSERT_EQ(italian_engine.Annotate("`v8 `vs140"), 0);
  // Clear before each text makes every entry the length of one sentence; without the reset,
  // lengths would grow and the 10% comparison would fail.
  auto speak_repeatedly = [](EngineDriver& d, const char* text, std::vector<size_t>& lengths) {
    for (int i = 0; i < 4; ++i) {
      d.Clear();
      EXPECT_EQ(d.Text(text), 0);
      lengths.push_back(d.SampleCount());
    }
  };
  std::vector<size_t> spanish, italian;
  // Italian speaks on a second thread while Spanish speaks here, so the two engines take turns on
  // the one shared synthesizer.
  std::thread other([&] { speak_repeatedly(italian_engine, kItalian, italian); });
  speak_repeatedly(spanish_engine, kSpanish, spanish);
  other.join();
  ASSERT_EQ(spanish.size(), 4u);
  ASSERT_EQ(italian.size(), 4u);
  for (size_t i = 1; i < 4; ++i) {
    // Every later run must stay within 10% of the first, so neither engine's voice or rate may
    // carry over into the other's speech.
    EXPECT_NEAR(double(spanish[i]), double(spanish[0]), spanish[0] * 0.1);
    EXPECT_NEAR(double(italian[i]), double(italian[0]), italian[0] * 0.1);
  }
  EXPECT_GT(spanish[0], italian[0]);  // slow against fast speech
}

}  // namespace
}  // namespace engines
