// The built libvox.so with the configuration beside it, speaking through the
// real espeak-ng modules: two instances speaking Spanish and Italian at the
// same time, each on its own client thread (at different sample rates, each
// with a wave output of its own, and at one rate, sharing one); and the
// phoneme records a client receives.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/dynlib.h"
#include "speech/testing/synth_test_support.h"
#include "speech/vox.h"

namespace vox {
namespace {

const std::string kLibrary = std::string(ORB_BIN_DIR) + "/libvox.so";

struct Exports {
  VoxHandle (*voxNew)();
  VoxHandle (*voxDelete)(VoxHandle);
  int (*voxSetParam)(VoxHandle, int, int);
  int (*voxGetParam)(VoxHandle, int);
  VoxBool (*voxCopyVoice)(VoxHandle, int, int);
  int (*voxGetVoiceParam)(VoxHandle, int, int);
  VoxBool (*voxAddText)(VoxHandle, const char*);
  VoxBool (*voxInsertIndex)(VoxHandle, int);
  VoxBool (*voxSynthesize)(VoxHandle);
  VoxBool (*voxSynchronize)(VoxHandle);
  int (*voxGetIndex)(VoxHandle);
  int (*voxProgStatus)(VoxHandle);
  void (*voxRegisterCallback)(VoxHandle, VoxCallback, void*);
  VoxBool (*voxSetOutputBuffer)(VoxHandle, int, int16_t*);
};

template <typename F>
void Bind(platform::DynamicLibrary& library, const char* name, F*& function) {
  function = reinterpret_cast<F*>(library.Symbol(name));
  ASSERT_NE(function, nullptr) << name;
}

// What one client thread saw.
struct ClientRun {
  bool made = false;
  int language = 0;
  int index = 0;
  int status = -1;
  bool finished = false;
};

void Speak(const Exports& vox, int language, int rate, const char* text, ClientRun& run) {
  VoxHandle handle = vox.voxNew();
  run.made = handle != nullptr;
  if (!handle) return;
  vox.voxSetParam(handle, 9, language);
  vox.voxSetParam(handle, 5, rate);
  vox.voxCopyVoice(handle, 1, 0);
  run.language = vox.voxGetParam(handle, 9);
  for (int index = 1; index <= 3; ++index) {
    vox.voxAddText(handle, text);
    vox.voxInsertIndex(handle, index);
  }
  run.finished = vox.voxSynthesize(handle) && vox.voxSynchronize(handle);
  run.index = vox.voxGetIndex(handle);
  run.status = vox.voxProgStatus(handle);
  // Deleting unloads engine modules; the loader's own lock that makes that
  // safe is invisible to ThreadSanitizer, so the deletes take turns here.
  static std::mutex deleting;
  std::lock_guard turn(deleting);
  vox.voxDelete(handle);
}

// Loads the library from a folder without a vox.dbg, so that no log is kept.
void Load(platform::DynamicLibrary& library, Exports& vox) {
  TestFolder folder;
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  ASSERT_TRUE(library.Open(kLibrary)) << library.ErrorText();
  std::filesystem::current_path(previous);
  Bind(library, "voxNew", vox.voxNew);
  Bind(library, "voxDelete", vox.voxDelete);
  Bind(library, "voxSetParam", vox.voxSetParam);
  Bind(library, "voxGetParam", vox.voxGetParam);
  Bind(library, "voxCopyVoice", vox.voxCopyVoice);
  Bind(library, "voxGetVoiceParam", vox.voxGetVoiceParam);
  Bind(library, "voxAddText", vox.voxAddText);
  Bind(library, "voxInsertIndex", vox.voxInsertIndex);
  Bind(library, "voxSynthesize", vox.voxSynthesize);
  Bind(library, "voxSynchronize", vox.voxSynchronize);
  Bind(library, "voxGetIndex", vox.voxGetIndex);
  Bind(library, "voxProgStatus", vox.voxProgStatus);
  Bind(library, "voxRegisterCallback", vox.voxRegisterCallback);
  Bind(library, "voxSetOutputBuffer", vox.voxSetOutputBuffer);
}

void SpeakBoth(int spanishRate, int italianRate) {
  // The ALSA null device takes the samples of both without a sound card.
  ScopedVariable device("VOX_ALSA_DEVICE", "null");
  platform::DynamicLibrary library;
  Exports vox{};
  ASSERT_NO_FATAL_FAILURE(Load(library, vox));

  const int spanish = 2 << 16, italian = 5 << 16;
  ClientRun spanishRun, italianRun;
  std::thread first(Speak, std::cref(vox), spanish, spanishRate,
                    "Buenos d\xED" "as, esto es una prueba de la voz.", std::ref(spanishRun));
  std::thread second(Speak, std::cref(vox), italian, italianRate,
                     "Buongiorno, questa \xE8 una prova della voce.", std::ref(italianRun));
  first.join();
  second.join();
  library.Close();

  for (const ClientRun* run : {&spanishRun, &italianRun}) {
    ASSERT_TRUE(run->made);
    EXPECT_TRUE(run->finished);
    EXPECT_EQ(run->index, 3);
    EXPECT_EQ(run->status, 0);
  }
  EXPECT_EQ(spanishRun.language, spanish);
  EXPECT_EQ(italianRun.language, italian);
}

TEST(VoxInstancesTest, SpanishAndItalianSpeakAtOnce) { SpeakBoth(1, 0); }

// Equal formats: both instances write into one shared wave output.
TEST(VoxInstancesTest, SpanishAndItalianShareOneOutput) { SpeakBoth(1, 1); }

// What a client keeps of the phoneme index records it is handed.
struct PhonemeClient {
  static int Callback(VoxHandle, int message, intptr_t lParam, void* data) {
    if (message == MsgPhonemeIndex) {
      const auto* record = reinterpret_cast<const unsigned char*>(lParam);
      static_cast<PhonemeClient*>(data)->records.emplace_back(record, record + 17);
    }
    return DataProcessed;
  }
  int16_t buffer[4096] = {};
  std::vector<std::vector<unsigned char>> records;
};

// The installed phoneme tables give every phoneme of Spanish speech its
// record: symbol, language and the attribute bytes.
TEST(VoxInstancesTest, SpanishSpeechHandsTheClientPhonemeRecords) {
  platform::DynamicLibrary library;
  Exports vox{};
  ASSERT_NO_FATAL_FAILURE(Load(library, vox));
  VoxHandle handle = vox.voxNew();
  ASSERT_NE(handle, nullptr);
  PhonemeClient client;
  vox.voxSetParam(handle, 9, 2 << 16);
  vox.voxRegisterCallback(handle, &PhonemeClient::Callback, &client);
  ASSERT_EQ(vox.voxSetOutputBuffer(handle, 4096, client.buffer), 1);
  ASSERT_EQ(vox.voxAddText(handle, "Mama come pan."), 1);
  ASSERT_TRUE(vox.voxSynthesize(handle) && vox.voxSynchronize(handle));
  vox.voxDelete(handle);
  library.Close();

  ASSERT_GT(client.records.size(), 8u);
  std::string symbols;
  for (const auto& record : client.records) {
    EXPECT_EQ(record[4], 0);
    EXPECT_EQ(record[5] | record[6] << 8 | record[7] << 16 | record[8] << 24, 2 << 16);
    symbols += reinterpret_cast<const char*>(record.data());
  }
  EXPECT_NE(symbols.find("mam"), std::string::npos) << symbols;
  // "m": a voiced bilabial nasal; "a": a syllabic vowel.
  const std::vector<unsigned char> nasal{8, 1, 1, 0, 0, 0, 0, 0}, vowel{2, 0, 1, 0, 0, 0, 0, 1};
  for (const auto& record : client.records) {
    const std::vector<unsigned char> attributes(record.begin() + 9, record.end());
    if (record[0] == 'm' && record[1] == 0) {
      EXPECT_EQ(attributes, nasal);
    } else if (record[0] == 'a' && record[1] == 0) {
      EXPECT_EQ(attributes, vowel);
    }
  }
}

}  // namespace
}  // namespace vox
