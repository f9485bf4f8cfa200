// The dictionary operations of synthesizers speaking through the test engine
// module.
#include "speech/dict/dict_operations.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "speech/common/synth_result.h"
#include "speech/testing/synth_test_support.h"

namespace vox {
namespace {

// Languages 1.0 and 2.0 both point at the test engine in SetUp's configuration. The 3.0 section
// names a file that is never written, so kNoModule has no engine.
const LanguageId kLanguage1 = MakeLanguageId(1, 0);
const LanguageId kLanguage2 = MakeLanguageId(2, 0);
const LanguageId kNoModule = MakeLanguageId(3, 0);
constexpr int kPerCharacter = 11;  // test engine samples per character at 11025 Hz
constexpr int kNoEntry = 5;

using Entries = std::map<std::string, std::string>;

// Sends code set 0 and takes the key size from the string. A null translation is passed with size
// 0, which the header says removes the entry.
int Update(Synthesizer* synth, DictionaryRecord* dict, int volume, const std::string& key,
           const char* translation) {
  return voxUpdateDict2(synth, dict, volume, key.data(), static_cast<int>(key.size()),
                        translation, translation ? static_cast<int>(strlen(translation)) : 0, 0);
}

class DictOperationsTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string module = ModuleFile("test_engine.syn");
    // Both speaking languages load the same engine file, yet the tests show each keeps its own
    // active dictionary.
    configuration_ = std::make_unique<TestConfiguration>(
        "[1.0]\nPath=" + module + "\n\n[2.0]\nPath=" + module + "\n\n[3.0]\nPath=" +
        folder_.File("missing.syn") + "\n\n");
    ASSERT_EQ(voxNew2(&synth_), 0);
  }
  void TearDown() override { EXPECT_EQ(voxDelete2(synth_), 0); }

  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
  // void. A failure is recorded, and the test goes on with a null handle.
  DictionaryRecord* NewDict(LanguageId language = kLanguage1) {
    DictionaryRecord* dict = nullptr;
    EXPECT_EQ(voxNewDict2(synth_, language, &dict), 0);
    EXPECT_NE(dict, nullptr);
    return dict;
  }
  // Clears earlier samples, speaks the text to the end and decodes the samples back into
  // characters at kPerCharacter samples each. Comparing the decoded text with the input shows
  // which dictionary replacements the engine made.
  std::string Spoken(const std::string& text) {
    client_.samples.clear();
    EXPECT_EQ(voxAddText2(synth_, text.data(), static_cast<int>(text.size()), 0, true, 0), 0);
    EXPECT_EQ(voxSynthesize2(synth_), 0);
    EXPECT_EQ(voxSynchronize2(synth_), kStateFinished);
    return client_.Decoded(kPerCharacter);
  }
  DictionaryRecord* Active(LanguageId language) {
    // The out pointer starts as a non-null address, so a null result proves voxGetActiveDict2
    // wrote it rather than leaving it untouched.
    DictionaryRecord* dict = reinterpret_cast<DictionaryRecord*>(this);
    EXPECT_EQ(voxGetActiveDict2(synth_, language, &dict), 0);
    return dict;
  }
  // Every entry of a volume, by find first / find next.
  Entries Walk(DictionaryRecord* dict, int volume) {
    Entries found;
    const char* key;
    const char* translation;
    int keySize, translationSize;
    int result = voxFindFirstDictEntry2(synth_, dict, volume, &key, &keySize, &translation,
                                        &translationSize, 0);
    // Find answers 0 for each entry. Each size is checked to count the terminating zero.
    while (result == 0) {
      EXPECT_EQ(keySize, static_cast<int>(strlen(key)) + 1);
      EXPECT_EQ(translationSize, static_cast<int>(strlen(translation)) + 1);
      found[key] = translation;
      result = voxFindNextDictEntry2(synth_, dict, volume, &key, &keySize, &translation,
                                     &translationSize, 0);
    }
    // After the last entry, find answers 5 and clears all four outputs, which the sentinel-free
    // declarations above rely on being written.
    EXPECT_EQ(result, kNoEntry);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(translation, nullptr);
    EXPECT_EQ(keySize, 0);
    EXPECT_EQ(translationSize, 0);
    return found;
  }

  TestFolder folder_;
  std::unique_ptr<TestConfiguration> configuration_;
  Synthesizer* synth_ = nullptr;
  SampleClient client_;
};

TEST_F(DictOperationsTest, ActiveDictionaryChangesWhatItsLanguageSpeaks) {
  client_.Attach(synth_);
  DictionaryRecord* dict = NewDict();
  DictionaryRecord* other = NewDict(kLanguage2);
  LanguageId language = 0;
  EXPECT_EQ(voxGetDictLanguage2(synth_, other, &language), 0);
  EXPECT_EQ(language, kLanguage2);
  // Entries added to a dictionary that is not active change nothing spoken, as the next line
  // shows.
  ASSERT_EQ(Update(synth_, dict, 0, "onu", "Naciones"), 0);
  ASSERT_EQ(Update(synth_, other, 0, "la", "LA"), 0);
  EXPECT_EQ(Spoken("la onu"), "la onu");
  EXPECT_EQ(Active(kLanguage1), nullptr);

  // Each dictionary becomes active in its own language, so both stay active at once.
  ASSERT_EQ(voxActivateDict2(synth_, dict), 0);
  ASSERT_EQ(voxActivateDict2(synth_, other), 0);
  EXPECT_EQ(Active(kLanguage1), dict);
  EXPECT_EQ(Active(kLanguage2), other);
  // The uppercase "ONU" in the text still finds the entry stored as "onu".
  EXPECT_EQ(Spoken("la ONU"), "la Naciones");
  // The annotations switch language mid-text and are not spoken, while the spaces around them are,
  // hence the leading and the double space. Only language 2's dictionary applies to the first part
  // and only language 1's to the second.
  EXPECT_EQ(Spoken("`l2 la onu `l1 la onu"), " LA onu  la Naciones");

  // Deactivating a dictionary that is not the active one changes nothing.
  DictionaryRecord* idle = NewDict();
  EXPECT_EQ(voxDeactivateDict2(synth_, idle), 0);
  EXPECT_EQ(Active(kLanguage1), dict);
  // Deactivating language 1's dictionary leaves language 2's active one in place.
  EXPECT_EQ(voxDeactivateDict2(synth_, dict), 0);
  EXPECT_EQ(Active(kLanguage1), nullptr);
  EXPECT_EQ(Active(kLanguage2), other);
  EXPECT_EQ(Spoken("la onu"), "la onu");

  // Deleting the active dictionary leaves its language without one.
  ASSERT_EQ(voxActivateDict2(synth_, dict), 0);
  EXPECT_EQ(voxDeleteDict2(synth_, dict), 0);
  EXPECT_EQ(Active(kLanguage1), nullptr);
  EXPECT_EQ(Spoken("la onu"), "la onu");
  // Once deleted, the handle is refused with kSynthBadArgument, even by a second delete.
  EXPECT_EQ(voxActivateDict2(synth_, dict), kSynthBadArgument);  // the handle is gone
  EXPECT_EQ(voxDeleteDict2(synth_, dict), kSynthBadArgument);
}

TEST_F(DictOperationsTest, LanguagesWithoutAnEngineHaveNoDictionaries) {
  // The out pointer is seeded non-null to prove a failed voxNewDict2 sets it to null.
  DictionaryRecord* dict = reinterpret_cast<DictionaryRecord*>(this);
  EXPECT_EQ(voxNewDict2(synth_, kNoModule, &dict), kSynthNoModule);
  EXPECT_EQ(dict, nullptr);
  dict = reinterpret_cast<DictionaryRecord*>(this);
  // Language 9 has no section at all, yet it gives the same kSynthNoModule as language 3, whose
  // module file is missing.
  EXPECT_EQ(voxGetActiveDict2(synth_, MakeLanguageId(9, 0), &dict), kSynthNoModule);
  EXPECT_EQ(dict, nullptr);
}

TEST_F(DictOperationsTest, ArgumentsAreChecked) {
  DictionaryRecord* dict = NewDict();
  // Has the same language as a real dictionary but was never returned by voxNewDict2. The cases
  // below show calls reject it by identity, not by its field values.
  DictionaryRecord stranger{kLanguage1, 0, 1};  // never handed out
  const char* text = nullptr;
  int size = 0;
  const char* key = nullptr;
  int keySize = 0;
  // Every call runs while the array is built, left to right as braced initializers are evaluated.
  // The results are then checked in one loop that names each failing case.
  const struct {
    const char* what;
    int result;
    int expected;
  } cases[] = {
      {"null synthesizer", voxActivateDict2(nullptr, dict), kSynthBadArgument},
      {"null out", voxNewDict2(synth_, kLanguage1, nullptr), kSynthBadArgument},
      {"null dictionary", voxActivateDict2(synth_, nullptr), kSynthBadArgument},
      {"foreign record", voxActivateDict2(synth_, &stranger), kSynthBadArgument},
      {"foreign delete", voxDeleteDict2(synth_, &stranger), kSynthBadArgument},
      {"foreign load", voxLoadDictVolume2(synth_, &stranger, 0, "x"), kSynthBadArgument},
      {"null language out", voxGetDictLanguage2(synth_, dict, nullptr), kSynthBadArgument},
      {"load volume 3", voxLoadDictVolume2(synth_, dict, 3, "x"), kSynthBadArgument},
      {"save volume -1", voxSaveDictVolume2(synth_, dict, -1, "x"), kSynthBadArgument},
      {"load null file", voxLoadDictVolume2(synth_, dict, 0, nullptr), kSynthBadArgument},
      {"update null key", voxUpdateDict2(synth_, dict, 0, nullptr, 1, "x", 1, 0),
       kSynthBadArgument},
      {"update empty key", voxUpdateDict2(synth_, dict, 0, "a", 0, "x", 1, 0), kSynthBadArgument},
      {"update size -1", voxUpdateDict2(synth_, dict, 0, "a", 1, "x", -1, 0), kSynthBadArgument},
      {"update code set", voxUpdateDict2(synth_, dict, 0, "a", 1, "x", 1, 1), kSynthBadCodeSet},
      {"lookup no out", voxLookupDict2(synth_, dict, 0, "a", 1, nullptr, &size, 0),
       kSynthBadArgument},
      {"lookup code set", voxLookupDict2(synth_, dict, 0, "a", 1, &text, &size, 7),
       kSynthBadCodeSet},
      {"find no size", voxFindFirstDictEntry2(synth_, dict, 0, &key, nullptr, &text, &size, 0),
       kSynthBadArgument},
      {"find volume 3", voxFindNextDictEntry2(synth_, dict, 3, &key, &keySize, &text, &size, 0),
       kSynthBadArgument},
      {"find code set", voxFindFirstDictEntry2(synth_, dict, 0, &key, &keySize, &text, &size, 2),
       kSynthBadCodeSet},
      {"engine refuses a key", Update(synth_, dict, 0, "two words", "x"), kSynthEngineRefused},
      {"remove a missing key", Update(synth_, dict, 0, "absent", nullptr), kSynthOk},
  };
  // Each mismatch is reported with its case name, and the loop does not stop at the first one.
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST_F(DictOperationsTest, SaveLoadAndFindRoundTripEveryEntry) {
  DictionaryRecord* dict = NewDict();
  // Three volumes with different entries, including non-ASCII bytes, a translation ending in a
  // space and an empty translation. The round trip must therefore keep volumes apart and texts
  // exact.
  const Entries volumes[3] = {
      {{"ONU", "Naciones Unidas"}, {"km", "kil\xF3metros"}, {"\xD1" "and\xFA", "avestruz "}},
      {{"whisk", "guisk"}, {"fotograf", "foto graf"}},
      {{"EE.UU", "Estados Unidos"}, {"Sr.", "se\xF1or"}, {"a.C", ""}},
  };
  for (int volume = 0; volume < 3; ++volume) {
    for (const auto& [key, translation] : volumes[volume]) {
      ASSERT_EQ(Update(synth_, dict, volume, key, translation.c_str()), 0) << key;
    }
  }
  // Files are loaded into a second, empty dictionary, so Walk on it can only see what passed
  // through the files.
  DictionaryRecord* copy = NewDict();
  for (int volume = 0; volume < 3; ++volume) {
    const std::string file = folder_.File("volume" + std::to_string(volume) + ".dic");
    ASSERT_EQ(voxSaveDictVolume2(synth_, dict, volume, file.c_str()), 0);
    ASSERT_EQ(voxLoadDictVolume2(synth_, copy, volume, file.c_str()), 0);
  }
  for (int volume = 0; volume < 3; ++volume) {
    EXPECT_EQ(Walk(copy, volume), volumes[volume]) << "volume " << volume;
  }

  // A lookup's text outlives finds and lasts until the next lookup.
  const char* translation = nullptr;
  int size = -1;
  // Key "onu" with size 3 finds the entry stored as "ONU". Size 16 is the 15 characters of
  // "Naciones Unidas" plus the terminating zero.
  ASSERT_EQ(voxLookupDict2(synth_, copy, 0, "onu", 3, &translation, &size, 0), 0);
  EXPECT_STREQ(translation, "Naciones Unidas");
  EXPECT_EQ(size, 16);
  Walk(copy, 1);
  EXPECT_STREQ(translation, "Naciones Unidas");
  // The same key in volume 1 is missing, so the lookup answers kNoEntry with a null text and size
  // 0.
  EXPECT_EQ(voxLookupDict2(synth_, copy, 1, "onu", 3, &translation, &size, 0), kNoEntry);
  EXPECT_EQ(translation, nullptr);
  EXPECT_EQ(size, 0);
  // The key is taken by its size, not up to a terminating zero.
  ASSERT_EQ(voxLookupDict2(synth_, copy, 0, "kmh", 2, &translation, &size, 0), 0);
  EXPECT_STREQ(translation, "kil\xF3metros");

  // Removing an entry through an update.
  ASSERT_EQ(Update(synth_, copy, 0, "KM", nullptr), 0);
  EXPECT_EQ(Walk(copy, 0).count("km"), 0u);
  // A path inside a folder that does not exist makes the engine fail the write, answered as
  // kSynthEngineRefused.
  EXPECT_EQ(voxSaveDictVolume2(synth_, copy, 0, folder_.File("no/such/folder.dic").c_str()),
            kSynthEngineRefused);
}

TEST_F(DictOperationsTest, DamagedFileIsRefusedAndTheVolumeStaysAsItWas) {
  DictionaryRecord* dict = NewDict();
  ASSERT_EQ(Update(synth_, dict, 0, "uno", "one"), 0);
  const std::string good = folder_.File("good.dic");
  ASSERT_EQ(voxSaveDictVolume2(synth_, dict, 0, good.c_str()), 0);
  // Reads the saved file whole, in binary mode, so it can be cut short below.
  const std::string bytes = [&] {
    std::ifstream in(good, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // Three bad sources: the good file without its last 4 bytes, a text with control bytes, and a
  // path never written.
  const std::string files[] = {
      folder_.Write("truncated.dic", bytes.substr(0, bytes.size() - 4)),
      folder_.Write("damaged.dic", "dos=two\n\x01\x02garbage\n[end]\n"),
      folder_.File("missing.dic"),
  };
  for (const std::string& file : files) {
    // Each refused load must leave the volume with exactly its one earlier entry.
    EXPECT_EQ(voxLoadDictVolume2(synth_, dict, 0, file.c_str()), kSynthEngineRefused) << file;
    EXPECT_EQ(Walk(dict, 0), (Entries{{"uno", "one"}})) << file;
  }
}

TEST_F(DictOperationsTest, DictionaryCallsDoNotWaitForSpeechInProgress) {
  client_.Attach(synth_);
  DictionaryRecord* dict = NewDict();
  // The engine stalls inside the text until it is stopped.
  ASSERT_EQ(voxAddText2(synth_, "`xs1 abc", 8, 0, true, 0), 0);
  ASSERT_EQ(voxSynthesize2(synth_), 0);
  // The pause gives the engine time to reach its stall, so the poll can report busy.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(voxPoll2(synth_), kStateBusy);
  // Update and activate must both return within a second while speech is still stalled.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Update(synth_, dict, 0, "abc", "x"), 0);
  EXPECT_EQ(voxActivateDict2(synth_, dict), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(voxStop2(synth_), 0);
  // Shows that the entry and activation made during the stalled speech apply to the next text.
  EXPECT_EQ(Spoken("`xs0 abc"), " x");
}

TEST_F(DictOperationsTest, DictionaryOfAnUnloadedModuleIsGone) {
  DictionaryRecord* dict = NewDict();
  ASSERT_EQ(voxActivateDict2(synth_, dict), 0);
  // The engine refuses every annotation from now on, so the reset's attach
  // fails and unloads its module, and the dictionary with it.
  client_.Attach(synth_);
  // Spoken's result is ignored; this call only brings the engine into the refusing state before
  // the reset.
  Spoken("`xa1 x");
  ASSERT_EQ(voxReset2(synth_), kSynthEngineRefused);
  // A fresh engine of the language has a dictionary of the same number.
  DictionaryRecord* fresh = NewDict();
  // The fresh module starts with no active dictionary, although the old handle was active in the
  // unloaded one.
  EXPECT_EQ(Active(kLanguage1), nullptr);
  EXPECT_EQ(voxActivateDict2(synth_, dict), kSynthBadArgument);
  EXPECT_EQ(Update(synth_, dict, 0, "a", "b"), kSynthBadArgument);
  // Delete still accepts the stale handle and answers 0, where activate and update refuse it.
  EXPECT_EQ(voxDeleteDict2(synth_, dict), 0);
  EXPECT_EQ(voxActivateDict2(synth_, fresh), 0);
  EXPECT_EQ(Active(kLanguage1), fresh);
}

}  // namespace
}  // namespace vox
