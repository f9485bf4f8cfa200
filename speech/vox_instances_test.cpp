// Two instances of the built libvox.so speaking Spanish and Italian at the
// same time, each on its own client thread, through the real espeak-ng
// modules and the configuration beside the library: at different sample
// rates, each with a wave output of its own, and at one rate, sharing one.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/dynlib.h"
#include "speech/synth_test_support.h"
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

void SpeakBoth(int spanishRate, int italianRate) {
  // The ALSA null device takes the samples of both without a sound card.
  ScopedVariable device("VOX_ALSA_DEVICE", "null");
  TestFolder folder;
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  platform::DynamicLibrary library;
  ASSERT_TRUE(library.Open(kLibrary)) << library.ErrorText();
  std::filesystem::current_path(previous);
  Exports vox{};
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

}  // namespace
}  // namespace vox
