/*
 * Drives the test engine module through EngineDriver and checks what its deterministic output
 * makes exact: adopted items, sample heights and counts, consumed counts, in-text annotations,
 * markers, phoneme text, dictionaries, failure switches and aborts. The fixture attaches and
 * clears the recorded events before each test, so a test sees only its own events. Tests that need
 * other environment switches build their own driver. Sample counts use 11 per character, and 8
 * after `esr0.
 */
#include "engines/test/test_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engines/common/engine_driver.h"

namespace engines {
namespace {

using Event = EngineDriver::Event;
const std::string kModule = std::string(ORB_BIN_DIR) + "/test_engine.syn";

class TestEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(driver_.Ok()) << driver_.Error();
    ASSERT_EQ(driver_.Attach(), 0);
    driver_.Clear();
  }
  EngineDriver driver_{kModule};
};

TEST_F(TestEngineTest, AttachReportsEveryAdoptedItem) {
  EngineDriver fresh(kModule);
  ASSERT_EQ(fresh.Attach(), 0);
  using Item = std::pair<int64_t, int64_t>;
  std::vector<Item> items;
  for (const Event& e : fresh.Events())
    if (e.kind == Event::kItem) items.push_back({e.a, e.b});
  ASSERT_EQ(items.size(), 12u);  // eight voice items of `v1, then ts da ty pp
  // The first eight items are numbered 5 to 12 and carry the first preset voice's values in order.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(items[i], Item(5 + i, PresetVoices()[0][i]));
  EXPECT_EQ(items[8], Item(ENGINE_ITEM_TS, 0));
  EXPECT_EQ(items[11], Item(ENGINE_ITEM_PP, 1));
  // Setting the engine switch reports one more item, ENGINE_ITEM_SWITCH, which becomes the last
  // event.
  EXPECT_EQ(fresh.Ops().set_engine_switch(fresh.Iface(), 1), 0);
  EXPECT_EQ(fresh.Events().back().a, ENGINE_ITEM_SWITCH);
}

TEST_F(TestEngineTest, SamplesAndConsumedCountsArePredictable) {
  ASSERT_EQ(driver_.Text("Hi!"), 0);
  std::vector<int16_t> samples = driver_.Samples();
  // Three characters at 11 samples each, so samples 0, 11 and 22 begin the blocks of 'H', 'i' and
  // '!', each starting at its positive height.
  ASSERT_EQ(samples.size(), 3u * 11);
  EXPECT_EQ(samples[0], 'H' * 64);
  EXPECT_EQ(samples[1], -'H' * 64);
  EXPECT_EQ(samples[11], 'i' * 64);
  EXPECT_EQ(samples[22], '!' * 64);
  EXPECT_EQ(driver_.ConsumedTotal(), 4);  // three characters and the implied blank

  driver_.Clear();
  // After `esr0 each character gives 8 samples, so "ab " gives 3 * 8 = 24.
  ASSERT_EQ(driver_.Annotate("`esr0"), 0);
  ASSERT_EQ(driver_.Text("ab "), 0);
  EXPECT_EQ(driver_.Samples().size(), 3u * 8);
  EXPECT_EQ(driver_.ConsumedTotal(), 3);  // ends with a blank: nothing implied
}

TEST_F(TestEngineTest, AnnotationsInTextAreAppliedInPlaceAndNeverSpoken) {
  ASSERT_EQ(driver_.Text("ab`vs80cd \\\\^"), 0);
  std::vector<Event> events = driver_.Events();
  EXPECT_EQ(driver_.Samples().size(), 6u * 11);  // a b c d blank ^
  // The sixth block, starting at 5 * 11, holds the '^'.
  EXPECT_EQ(driver_.Samples()[5 * 11], '^' * 64);
  EXPECT_EQ(driver_.ConsumedTotal(), 2 + 5 + 3 + 1 + 1);
  int64_t consumed_before_item = 0;
  for (const Event& e : events) {
    if (e.kind == Event::kItem) {
      EXPECT_EQ(e.a, ENGINE_ITEM_VS);
      EXPECT_EQ(e.b, 80);
      break;
    }
    if (e.kind == Event::kConsumed) consumed_before_item += e.a;
  }
  // Only the two characters before the annotation were reported consumed when the VS item
  // appeared, so the annotation took effect at its place in the text.
  EXPECT_EQ(consumed_before_item, 2);
}

TEST_F(TestEngineTest, MarkersFireInTextOrderAtTheirPositions) {
  const EngineOperations& ops = driver_.Ops();
  ops.insert_marker_at(driver_.Iface(), 1, 3);
  ops.insert_marker_at(driver_.Iface(), 2, 1);
  ops.insert_marker_at(driver_.Iface(), 3, 3);
  // The arguments are marker id then position: markers 1 and 3 sit at position 3, marker 2 at
  // position 1, and marker 4 at 100, past the six characters.
  ops.insert_marker_at(driver_.Iface(), 4, 100);
  EXPECT_TRUE(driver_.Markers().empty());
  ASSERT_EQ(driver_.Text("abcdef"), 0);
  // Markers fire by position, and the two at position 3 keep their insertion order, 1 before 3.
  // Marker 4 has not fired yet.
  EXPECT_EQ(driver_.Markers(), (std::vector<int32_t>{2, 1, 3}));
  for (const Event& e : driver_.Events()) {
    if (e.kind == Event::kMarker && e.a == 2) {
      EXPECT_EQ(e.b, 11);  // after "a" was spoken
    }
    if (e.kind == Event::kMarker && e.a == 1) {
      // e.b counts the samples emitted so far: position 3 is reached after three characters, 3 *
      // 11 = 33.
      EXPECT_EQ(e.b, 33);
    }
  }
  // Everything taken has been spoken: an end marker fires at once; a marker
  // beyond the input waits for the flush.
  ops.insert_marker(driver_.Iface(), 5);
  EXPECT_EQ(driver_.Markers(), (std::vector<int32_t>{2, 1, 3, 5}));
  ASSERT_EQ(driver_.Annotate(""), 0);
  EXPECT_EQ(driver_.Markers(), (std::vector<int32_t>{2, 1, 3, 5, 4}));
}

TEST_F(TestEngineTest, PhonemeOutputReplacesSamples) {
  const EngineOperations& ops = driver_.Ops();
  // `espr1 switches to phoneme output: no samples are emitted, and the phoneme text waits for
  // read_phonemes.
  ASSERT_EQ(driver_.Annotate("`espr1"), 0);
  ASSERT_EQ(driver_.Text("Hola mundo"), 0);
  EXPECT_TRUE(driver_.Samples().empty());
  // Ten characters plus the implied blank give 11.
  EXPECT_EQ(driver_.ConsumedTotal(), 11);
  char buffer[16];
  int written = -1;
  // A read takes at most the given size, here "HOL", and leaves the rest for the next read.
  ASSERT_EQ(ops.read_phonemes(driver_.Iface(), buffer, 3, &written), 0);
  EXPECT_EQ(std::string(buffer, written), "HOL");
  ASSERT_EQ(ops.read_phonemes(driver_.Iface(), buffer, sizeof buffer, &written), 0);
  EXPECT_EQ(std::string(buffer, written), "A MUNDO");
  ASSERT_EQ(ops.read_phonemes(driver_.Iface(), buffer, sizeof buffer, &written), 0);
  // Once the text is drained, a read still succeeds, with 0 written.
  EXPECT_EQ(written, 0);
  // A null count pointer is refused.
  EXPECT_NE(ops.read_phonemes(driver_.Iface(), buffer, 4, nullptr), 0);
}

TEST_F(TestEngineTest, PhonemesOfConsecutiveTextsStaySeparatedWhenReadInBetween) {
  const EngineOperations& ops = driver_.Ops();
  auto read_all = [&] {
    char buffer[16];
    int written = 0;
    EXPECT_EQ(ops.read_phonemes(driver_.Iface(), buffer, sizeof buffer, &written), 0);
    return std::string(buffer, written);
  };
  ASSERT_EQ(driver_.Annotate("`espr1"), 0);
  ASSERT_EQ(driver_.Text("ab"), 0);
  EXPECT_EQ(read_all(), "AB");
  ASSERT_EQ(driver_.Text("cd"), 0);
  // A blank still separates consecutive texts when the earlier one was already read.
  EXPECT_EQ(read_all(), " CD");
  ASSERT_EQ(driver_.Text("ef "), 0);
  ASSERT_EQ(driver_.Text("gh"), 0);
  // "ef " already ends with a blank, so "GH" follows without another: " EF GH".
  EXPECT_EQ(read_all(), " EF GH");
  // Discarded work starts a fresh stream: no blank before the next text.
  ASSERT_EQ(ops.set_abort(driver_.Iface(), 1), 0);
  ASSERT_EQ(ops.set_abort(driver_.Iface(), 0), 0);
  ASSERT_EQ(driver_.Text("ij"), 0);
  EXPECT_EQ(read_all(), "IJ");
}

TEST_F(TestEngineTest, PhonemeRecordsCarryTheSymbolKeyAndPosition) {
  ASSERT_EQ(driver_.Text("xy"), 0);
  std::vector<Event> phonemes;
  for (const Event& e : driver_.Events())
    if (e.kind == Event::kPhoneme) phonemes.push_back(e);
  ASSERT_EQ(phonemes.size(), 2u);
  EXPECT_EQ(phonemes[0].a, 'X');
  EXPECT_EQ(phonemes[1].a, 'Y');
  // a holds the upper-case letter and b the character's position, 1 for 'y'.
  EXPECT_EQ(phonemes[1].b, 1);
}

TEST_F(TestEngineTest, ActiveDictionaryReplacesWordsAndPersists) {
  const EngineOperations& ops = driver_.Ops();
  EngineInterface* e = driver_.Iface();
  const int id = ops.new_dictionary(e);
  ASSERT_NE(id, 0);
  ASSERT_EQ(ops.update_dictionary(e, id, 1, "ONU", "Naciones"), 0);
  ASSERT_EQ(ops.update_dictionary(e, id, 0, "km", "kilo"), 0);
  EXPECT_NE(ops.update_dictionary(e, id, 3, "km", "kilo"), 0);
  EXPECT_NE(ops.update_dictionary(e, id + 7, 0, "km", "kilo"), 0);
  // Lookup ignores case, so "onu" finds "ONU", but only under the same third argument (1), not
  // under 0.
  EXPECT_STREQ(ops.lookup(e, id, 1, "onu"), "Naciones");
  EXPECT_EQ(ops.lookup(e, id, 0, "onu"), nullptr);

  ASSERT_EQ(driver_.Text("la onu"), 0);  // not active yet
  EXPECT_EQ(driver_.Samples().size(), 6u * 11);
  driver_.Clear();
  ASSERT_EQ(ops.activate_dictionary(e, id), 0);
  ASSERT_EQ(driver_.Text("la onu"), 0);
  // "Naciones" replaces "onu": 2 + 1 + 8 = 11 characters are spoken, while 7 are consumed, the six
  // input characters and the implied blank.
  EXPECT_EQ(driver_.Samples().size(), 11u * 11);  // "la Naciones"
  EXPECT_EQ(driver_.ConsumedTotal(), 7);          // counted in the caller's characters

  const std::string file = (std::filesystem::temp_directory_path() /
                            ("test-engine-" + std::to_string(getpid()) + ".dic")).string();
  ASSERT_EQ(ops.save_dictionary(e, id, 1, file.c_str()), 0);
  const int other = ops.new_dictionary(e);
  // A dictionary saved under third argument 1 loads into a new one under 2, holding the single
  // entry ONU.
  ASSERT_EQ(ops.load_dictionary(e, other, 2, file.c_str()), 0);
  std::filesystem::remove(file);
  const char* key = nullptr;
  const char* translation = nullptr;
  ASSERT_EQ(ops.first_entry(e, other, 2, &key, &translation), 0);
  EXPECT_STREQ(key, "ONU");
  EXPECT_STREQ(translation, "Naciones");
  // Past the last entry next_entry fails and clears both pointers.
  EXPECT_NE(ops.next_entry(e, other, 2, &key, &translation), 0);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(translation, nullptr);
  EXPECT_NE(ops.load_dictionary(e, other, 0, file.c_str()), 0);  // gone now

  ASSERT_EQ(ops.delete_dictionary(e, id), 0);
  // A deleted id can no longer be activated.
  EXPECT_NE(ops.activate_dictionary(e, id), 0);
  driver_.Clear();
  ASSERT_EQ(driver_.Text("la onu"), 0);  // deleting the active one deactivates it
  EXPECT_EQ(driver_.Samples().size(), 6u * 11);
}

TEST_F(TestEngineTest, DictionaryOperationsFromAnotherThreadWhileSpeaking) {
  // Every spoken "uno" is either the word or its translation of the moment,
  // never a mixture, however the dictionary changes meanwhile.
  const EngineOperations& ops = driver_.Ops();
  EngineInterface* e = driver_.Iface();
  const int id = ops.new_dictionary(e);
  ASSERT_EQ(ops.activate_dictionary(e, id), 0);
  std::atomic<bool> done{false};
  std::thread editor([&] {
    for (int i = 0; !done; ++i) {
      // Cycles the third argument through 0..2, alternates between setting "uno" to "ab" and to
      // null, and every fourth round activates id 0 instead.
      ops.update_dictionary(e, id, i % 3, "uno", i % 2 ? "ab" : nullptr);
      ops.activate_dictionary(e, i % 4 ? id : 0);
      const char* key;
      const char* translation;
      ops.first_entry(e, id, i % 3, &key, &translation);
      ops.lookup(e, id, 0, "uno");
    }
  });
  for (int i = 0; i < 200; ++i) ASSERT_EQ(driver_.Text("uno "), 0);
  done = true;
  editor.join();
  const std::string spoken = [&] {
    std::string bytes;
    const std::vector<int16_t> samples = driver_.Samples();
    // Each character is the first sample of its 11-sample block divided by 64.
    for (size_t i = 0; i < samples.size(); i += 11) bytes.push_back(char(samples[i] / 64));
    return bytes;
  }();
  for (size_t at = 0; at < spoken.size();) {
    const std::string_view rest = std::string_view(spoken).substr(at);
    // Steps over "uno " (4) or "ab " (3), so each word is checked whole, and any mixture fails the
    // assertion.
    const size_t length = rest.substr(0, 4) == "uno " ? 4 : 3;
    ASSERT_TRUE(rest.substr(0, 4) == "uno " || rest.substr(0, 3) == "ab ") << spoken.substr(at, 8);
    at += length;
  }
}

// The engine reads the environment when the module creates it, so each case builds its own driver
// after setenv.
TEST(TestEngineSwitchesTest, EnvironmentAndAnnotationsMakeItFail) {
  setenv("VOX_TEST_ENGINE", "fail-init", 1);
  {
    EngineDriver failing(kModule);
    ASSERT_TRUE(failing.Ok());
    // With fail-init, initialisation fails and so does speaking text.
    EXPECT_NE(failing.Ops().initialize(failing.Iface()), 0);
    EXPECT_NE(failing.Text("hola"), 0);
  }
  setenv("VOX_TEST_ENGINE", "refuse-text", 1);
  {
    EngineDriver refusing(kModule);
    ASSERT_EQ(refusing.Attach(), 0);
    EXPECT_NE(refusing.Text("hola"), 0);
    EXPECT_TRUE(refusing.Samples().empty());
  }
  setenv("VOX_TEST_ENGINE", "refuse-annotations", 1);
  {
    EngineDriver refusing(kModule);
    // Attach fails when every annotation is refused from the start.
    EXPECT_NE(refusing.Attach(), 0);
  }
  unsetenv("VOX_TEST_ENGINE");

  EngineDriver driver(kModule);
  ASSERT_EQ(driver.Attach(), 0);
  ASSERT_EQ(driver.Annotate("`xt1"), 0);
  EXPECT_NE(driver.Text("hola"), 0);
  ASSERT_EQ(driver.Annotate("`xt0"), 0);
  EXPECT_EQ(driver.Text("hola"), 0);
  // `xa1 inside the text is applied in place, after which every annotation, such as `v2, is
  // refused.
  ASSERT_EQ(driver.Text("ok`xa1"), 0);
  EXPECT_NE(driver.Annotate("`v2"), 0);
}

TEST_F(TestEngineTest, StallEndsPromptlyOnAbortFromAnotherThread) {
  const EngineOperations& ops = driver_.Ops();
  ASSERT_EQ(driver_.Annotate("`xs1"), 0);
  // Marker 9 lies inside the stalled text, so the abort must drop it.
  ops.insert_marker_at(driver_.Iface(), 9, 2);
  // The switch goes to 1 and straight back to 0, as a stop does: the stalled
  // text must still end and be dropped.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ops.set_abort(driver_.Iface(), 1);
    ops.set_abort(driver_.Iface(), 0);
  });
  const auto start = std::chrono::steady_clock::now();
  // The aborted text still returns 0.
  EXPECT_EQ(driver_.Text("stalled text"), 0);
  const auto waited = std::chrono::steady_clock::now() - start;
  stopper.join();
  // The stopper aborts after 50 ms, and two seconds bounds how long the stall may last.
  EXPECT_LT(waited, std::chrono::seconds(2));
  EXPECT_TRUE(driver_.Samples().empty());
  EXPECT_EQ(driver_.ConsumedTotal(), 0);
  ASSERT_EQ(driver_.Annotate("`xs0"), 0);
  ASSERT_EQ(driver_.Annotate(""), 0);
  EXPECT_TRUE(driver_.Markers().empty());  // the abort dropped it

  // Positions start again at 0 after an abort.
  ops.insert_marker_at(driver_.Iface(), 3, 1);
  ASSERT_EQ(driver_.Text("ab"), 0);
  EXPECT_EQ(driver_.Markers(), (std::vector<int32_t>{3}));
  // The marker at position 1 fires, and two characters plus the implied blank give 3 consumed.
  EXPECT_EQ(driver_.ConsumedTotal(), 3);
}

TEST_F(TestEngineTest, AbortWhileSpeakingDropsTheRestAndTextUntilResumed) {
  const EngineOperations& ops = driver_.Ops();
  // The abort is raised once two characters' blocks (2 * 11 = 22 samples) are out, and the rest of
  // the text is dropped.
  driver_.AbortAfterSamples(22);
  ASSERT_EQ(driver_.Text("abcdefghij"), 0);
  EXPECT_EQ(driver_.Samples().size(), 22u);
  EXPECT_LE(driver_.ConsumedTotal(), 2);
  // The abort stays raised, so later text is accepted but spoken only after set_abort(0).
  ASSERT_EQ(driver_.Text("dropped"), 0);
  EXPECT_EQ(driver_.Samples().size(), 22u);
  ops.set_abort(driver_.Iface(), 0);
  ASSERT_EQ(driver_.Text("x"), 0);
  // One more character adds 11 samples: 22 + 11 = 33.
  EXPECT_EQ(driver_.Samples().size(), 33u);
}

}  // namespace
}  // namespace engines
