// The dictionary exports on instances speaking through the test engine
// module: result codes, the instance's table of active dictionaries, the
// texts handed out and the trace lines.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "speech/common/synth_result.h"
#include "speech/config/debug_log.h"
#include "speech/config/preset_loading.h"
#include "speech/instance/instance.h"
#include "speech/instance/instance_reset.h"
#include "speech/testing/synth_test_support.h"
#include "speech/vox.h"

namespace vox {
namespace {

// Export codes from dict_exports.cpp. kPerCharacter lets the sample client decode each run of 11
// samples back into one character of spoken text.
constexpr int kNoEntry = 4;
constexpr int kFailure = 6;
constexpr int kPerCharacter = 11;  // test engine samples per character at 11025 Hz

// Example: Section("1.0", "/m/test_engine.syn") gives "[1.0]\nPath=/m/test_engine.syn\n\n".
std::string Section(const char* name, const std::string& path) {
  return std::string("[") + name + "]\nPath=" + path + "\n\n";
}

// Fixture whose configuration maps languages 1.0, 1.1 and 2.0 to the test engine. The exports run
// on a VoxInstance built here around a synthesizer from voxNew2.
class DictExportsTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string module = ModuleFile("test_engine.syn");
    configuration_ = std::make_unique<TestConfiguration>(
        Section("1.0", module) + Section("1.1", module) + Section("2.0", module));
    // An instance of its own making: what these exports need of one is its
    // synthesizer and its parameters, read from the synthesizer.
    ASSERT_EQ(voxNew2(&instance_.synthesizer), 0);
    ASSERT_TRUE(ResetEnvironment(instance_));
    client_.Attach(instance_.synthesizer);
  }
  void TearDown() override { voxDelete2(instance_.synthesizer); }

  // What the synthesizer speaks, in its current language.
  std::string Spoken(const std::string& text) {
    client_.samples.clear();
    EXPECT_EQ(voxAddText2(instance_.synthesizer, text.data(), static_cast<int>(text.size()), 0,
                          false, 0),
              0);
    EXPECT_EQ(voxSynthesize2(instance_.synthesizer), 0);
    EXPECT_EQ(voxSynchronize2(instance_.synthesizer), kStateFinished);
    // The decoded text shows whether a dictionary replaced a word, for example "la onu" spoken as
    // "la Naciones".
    return client_.Decoded(kPerCharacter);
  }
  // Sets the language parameter and runs the synthesizer to the finished state. The environment is
  // then reset so the instance's mirror, which voxNewDict and voxGetDict read, holds the new
  // language; the last check confirms it.
  void UseLanguage(LanguageId language) {
    ASSERT_EQ(voxSetParam2(instance_.synthesizer, 0, 2, static_cast<int32_t>(language)), 0);
    ASSERT_EQ(voxSynthesize2(instance_.synthesizer), 0);
    ASSERT_EQ(voxSynchronize2(instance_.synthesizer), kStateFinished);
    ASSERT_TRUE(ResetEnvironment(instance_));
    ASSERT_EQ(instance_.mirror.GetParam(ParamLanguage), static_cast<int32_t>(language));
  }
  // Key and translation start non-null so the closing checks prove the final failing find nulled
  // both out pointers.
  std::map<std::string, std::string> Walk(VoxDictHandle dict, int volume) {
    std::map<std::string, std::string> found;
    const char* key = "x";
    const char* translation = "x";
    for (int code = voxDictFindFirst(handle_, dict, volume, &key, &translation); code == 0;
         code = voxDictFindNext(handle_, dict, volume, &key, &translation)) {
      found[key] = translation;
    }
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(translation, nullptr);
    return found;
  }

  std::unique_ptr<TestConfiguration> configuration_;
  // instance_ is declared before handle_ so it exists when handle_ takes its address.
  VoxInstance instance_{ProcessPresets()};
  VoxHandle handle_ = &instance_;
  SampleClient client_;
};

TEST_F(DictExportsTest, ActiveDictionarySpeaksItsWordsUntilTheInstanceSetsNone) {
  VoxDictHandle spanish = voxNewDict(handle_);
  ASSERT_NE(spanish, nullptr);
  EXPECT_EQ(voxUpdateDict(handle_, spanish, 0, "onu", "Naciones"), 0);
  // A dictionary that was created and filled but not set is not active, and its words are not
  // used.
  EXPECT_EQ(voxGetDict(handle_), nullptr);
  EXPECT_EQ(Spoken("la onu"), "la onu");
  EXPECT_EQ(voxSetDict(handle_, spanish), 0);
  EXPECT_EQ(voxGetDict(handle_), spanish);
  // Language 1.0 is stored in table entry [0][0].
  EXPECT_EQ(handle_->activeDicts[0][0], spanish);
  EXPECT_EQ(Spoken("la onu"), "la Naciones");

  // A dictionary of dialect 1.1 goes in its own entry of the table.
  UseLanguage(MakeLanguageId(1, 1));
  VoxDictHandle dialect = voxNewDict(handle_);
  ASSERT_NE(dialect, nullptr);
  EXPECT_EQ(voxGetDict(handle_), nullptr);
  EXPECT_EQ(voxSetDict(handle_, dialect), 0);
  EXPECT_EQ(handle_->activeDicts[0][1], dialect);
  UseLanguage(MakeLanguageId(1, 0));
  // Switching back to 1.0 finds the first dictionary still active, because each language's module
  // keeps its own.
  EXPECT_EQ(voxGetDict(handle_), spanish);

  // None: every dictionary the instance activated is deactivated.
  EXPECT_EQ(voxSetDict(handle_, nullptr), 0);
  EXPECT_EQ(handle_->activeDicts[0][0], nullptr);
  EXPECT_EQ(handle_->activeDicts[0][1], nullptr);
  EXPECT_EQ(voxGetDict(handle_), nullptr);
  UseLanguage(MakeLanguageId(1, 1));
  EXPECT_EQ(voxGetDict(handle_), nullptr);
  UseLanguage(MakeLanguageId(1, 0));
  EXPECT_EQ(Spoken("la onu"), "la onu");

  // Deleting clears the table entry and the handle is then refused.
  EXPECT_EQ(voxSetDict(handle_, spanish), 0);
  EXPECT_EQ(voxDeleteDict(handle_, spanish), 0);
  EXPECT_EQ(handle_->activeDicts[0][0], nullptr);
  EXPECT_EQ(voxGetDict(handle_), nullptr);
  // After deletion the handle is no longer held by the synthesizer, so activation fails with 6 and
  // a status bit is set.
  EXPECT_EQ(voxSetDict(handle_, spanish), kFailure);
  EXPECT_EQ(voxProgStatus(handle_) & 128, 128);
  EXPECT_EQ(voxDeleteDict(handle_, spanish), 0);  // always 0
}

// The table's calls run in order as it is built, and their results are compared afterwards. Key
// and translation start as "stale" so the failing finds must null them.
TEST_F(DictExportsTest, ResultCodesOfTheEdgeCases) {
  VoxDictHandle dict = voxNewDict(handle_);
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(voxUpdateDict(handle_, dict, 0, "uno", "one"), 0);
  const char* key = "stale";
  const char* translation = "stale";
  const struct {
    const char* what;
    int code;
    int expected;
  } cases[] = {
      {"load volume 3", voxLoadDict(handle_, dict, 3, "x.dic"), kFailure},
      {"load a missing file", voxLoadDict(handle_, dict, 0, "/nonexistent/x.dic"), kFailure},
      {"save volume -1", voxSaveDict(handle_, dict, -1, "x.dic"), kFailure},
      {"update a null key", voxUpdateDict(handle_, dict, 0, nullptr, "x"), kFailure},
      {"update an empty key", voxUpdateDict(handle_, dict, 0, "", "x"), kFailure},
      {"remove a key", voxUpdateDict(handle_, dict, 0, "dos", nullptr), 0},
      {"find first in an empty volume", voxDictFindFirst(handle_, dict, 1, &key, &translation),
       kNoEntry},
      {"find with no out pointer", voxDictFindFirst(handle_, dict, 0, nullptr, &translation),
       kFailure},
      {"set null handle", voxSetDict(nullptr, dict), kFailure},
      {"load null handle", voxLoadDict(nullptr, dict, 0, "x.dic"), kFailure},
      {"save null handle", voxSaveDict(nullptr, dict, 0, "x.dic"), kFailure},
      {"update null handle", voxUpdateDict(nullptr, dict, 0, "a", "b"), kFailure},
      {"find first null handle", voxDictFindFirst(nullptr, dict, 0, &key, &translation),
       kFailure},
      {"find next null handle", voxDictFindNext(nullptr, dict, 0, &key, &translation), kFailure},
      {"delete null handle", voxDeleteDict(nullptr, dict), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.code, c.expected) << c.what;
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(translation, nullptr);
  EXPECT_EQ(voxNewDict(nullptr), nullptr);
  EXPECT_EQ(voxGetDict(nullptr), nullptr);
  EXPECT_EQ(voxDictLookup(nullptr, dict, 0, "uno"), nullptr);

  // Find next after the last entry: no entry, and both out pointers null.
  ASSERT_EQ(voxDictFindFirst(handle_, dict, 0, &key, &translation), 0);
  EXPECT_STREQ(key, "uno");
  EXPECT_STREQ(translation, "one");
  EXPECT_EQ(handle_->dictKey, key);
  // The key size reported for "uno" is 4, one more than its three characters.
  EXPECT_EQ(handle_->dictKeySize, 4);
  // Past the last entry the engine finds nothing, so the export gives 4 and nulls both pointers.
  EXPECT_EQ(voxDictFindNext(handle_, dict, 0, &key, &translation), kNoEntry);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(translation, nullptr);

  // A key not in the volume has no translation.
  EXPECT_STREQ(voxDictLookup(handle_, dict, 0, "UNO"), "one");
  EXPECT_EQ(voxDictLookup(handle_, dict, 0, "tres"), nullptr);
  EXPECT_EQ(voxDictLookup(handle_, dict, 1, "uno"), nullptr);
  EXPECT_EQ(voxDictLookup(handle_, dict, 0, nullptr), nullptr);
}

// Each of the three volumes is saved to its own file and loaded into a second dictionary. Walking
// that copy must give back exactly the entries written.
TEST_F(DictExportsTest, SaveLoadAndFindRoundTripEveryEntry) {
  TestFolder folder;
  VoxDictHandle dict = voxNewDict(handle_);
  const std::map<std::string, std::string> volumes[3] = {
      {{"ONU", "Naciones Unidas"}, {"km", "kil\xF3metros"}, {"\xC1" "frica", "Africa "}},
      {{"fotograf", "foto graf"}},
      {{"Avda.", "avenida"}, {"EE.UU", "Estados Unidos"}},
  };
  for (int volume = 0; volume < 3; ++volume) {
    for (const auto& [key, translation] : volumes[volume]) {
      ASSERT_EQ(voxUpdateDict(handle_, dict, volume, key.c_str(), translation.c_str()), 0);
    }
  }
  VoxDictHandle copy = voxNewDict(handle_);
  for (int volume = 0; volume < 3; ++volume) {
    const std::string file = folder.File("v" + std::to_string(volume) + ".dic");
    ASSERT_EQ(voxSaveDict(handle_, dict, volume, file.c_str()), 0);
    ASSERT_EQ(voxLoadDict(handle_, copy, volume, file.c_str()), 0);
    EXPECT_EQ(Walk(copy, volume), volumes[volume]) << volume;
  }
  // A damaged file leaves the volume as it was.
  const std::string damaged = folder.Write("damaged.dic", "uno=one\nnot an entry\n[end]\n");
  EXPECT_EQ(voxLoadDict(handle_, copy, 0, damaged.c_str()), kFailure);
  EXPECT_EQ(voxProgStatus(handle_) & 16, 16);  // an engine error
  EXPECT_EQ(Walk(copy, 0), volumes[0]);
}

// Opens the process log, makes one call of each kind and looks for trace fragments. Volume 3 is
// traced as "0x3" because VolumePtr prints it with %p.
TEST_F(DictExportsTest, TraceLines) {
  TestFolder folder;
  const std::string log = folder.Write("vox.dbg", "");
  ASSERT_TRUE(ProcessLog().Open(log));
  VoxDictHandle dict = voxNewDict(handle_);
  voxSetDict(handle_, dict);
  voxSetDict(nullptr, dict);
  voxLoadDict(handle_, dict, 3, "a.dic");
  const char* key;
  const char* translation;
  voxDictFindFirst(handle_, dict, 0, &key, &translation);
  voxDictLookup(handle_, dict, 0, "x");
  voxDeleteDict(handle_, dict);
  ProcessLog().Close();
  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  const std::string lines = text.str();
  for (const char* expected : {
           "voxNewDict: hVOX=0x",
           "RETURN voxNewDict: retval=0x",
           "REUTRN voxSetDict: ret=0\n",
           "RETURN ERROR voxSetDict: NULL voxHandle\n",
           ", Volume=0x3, filename=a.dic\n",
           "RETURN voxLoadDict: retval=6\n",
           "RETURN ERROR voxDictFindFirst: key or translation size 0\n",
           "RETURN ERROR voxDictLookup: size is 0\n",
           "RETURN voxDeleteDict\n",
       }) {
    EXPECT_NE(lines.find(expected), std::string::npos) << expected << "\n" << lines;
  }
}

}  // namespace
}  // namespace vox
