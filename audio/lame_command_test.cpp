/*
 * Checks the display lines of both command builders and the translation to argv case by case, then
 * runs a real "lame" through a fixture that translates, starts, waits and concludes. The real runs
 * convert both ways on a name with accents, quotes and blanks, then check that a failed run leaves
 * any earlier file of the output's name unchanged and leaves no part behind. The fixture can lower
 * the file size limit for the next run only, to imitate a full disk.
 */
#include "audio/lame_command.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "audio/lame_test_sound.h"
#include "audio/sound_check.h"
#include "audio/test_folder.h"
#include "platform/file_size_limit.h"

namespace audio {
namespace {

using Args = std::vector<std::string>;

TEST(ComandoLame, LinesAsTheProgramStatesThem) {
  EXPECT_EQ(ComandoReduccion("/p/lame", false, "/o/a b.mp3", "/t/a b.mp3").Linea(),
            "\"/p/lame\" --quiet --priority 2 -q1 -b 8 \"/o/a b.mp3\" \"/t/a b.mp3\"");
  EXPECT_EQ(ComandoReduccion("/p/lame", true, "/o/a.mp3", "/t/0.mp3").Linea(),
            "\"/p/lame\" --quiet --priority 2 -q5 -b 16 \"/o/a.mp3\" \"/t/0.mp3\"");
  EXPECT_EQ(ComandoFormato("/p/lame", "/o/x.wav", "/o/x.mp3").Linea(), "\"/p/lame\" \"/o/x.wav\" \"/o/x.mp3\"");
}

TEST(TraducirLame, DropsPriorityAddsDecodeAndWritesAPart) {
  const struct {
    ComandoLame comando;
    Args argv;
  } cases[] = {
      {ComandoReduccion("lame", true, "/o/a.mp3", "/t/a.mp3"),
       {"lame", "--quiet", "-q5", "-b", "16", "/o/a.mp3", "/t/a.mp3.part"}},
      {ComandoFormato("lame", "/o/Él dijo \"sí\".MP3", "/o/Él dijo \"sí\".Wav"),
       {"lame", "--decode", "/o/Él dijo \"sí\".MP3", "/o/Él dijo \"sí\".Wav.part"}},
      {ComandoFormato("lame", "/o/x.wav", "/d/x.mp3"), {"lame", "/o/x.wav", "/d/x.mp3.part"}},
      {ComandoFormato("lame", "-x.mp3", "-x.wav"), {"lame", "--decode", "./-x.mp3", "./-x.wav.part"}},
  };
  for (const auto& c : cases) {
    const LameTraducido t = TraducirLame(c.comando, "/tmp/Temp/lame.log");
    EXPECT_EQ(t.spec.argv, c.argv) << c.comando.Linea();
    EXPECT_EQ(t.spec.stderr_path, "/tmp/Temp/lame.log");
    EXPECT_EQ(t.salida, c.comando.salida);
    EXPECT_EQ(t.parte, c.comando.salida + ".part");
  }
}

class LameRun : public testing::Test {
 protected:
  // Runs the command as translated and concludes it.
  bool Run(const ComandoLame& comando) {
    const LameTraducido lame = TraducirLame(comando, folder_.File("lame.log"));
    platform::Process process;
    std::string error;
    if (!process.Start(lame.spec, error)) return false;
    // The limit set by LimitNextRun is already in place when Start runs, so the child inherits it;
    // restoring it right after Start gives the test process its own limit back.
    if (restore_limit_) {
      // Only lame inherits the lowered limit.
      setrlimit(RLIMIT_FSIZE, &*restore_limit_);
      restore_limit_.reset();
    }
    process.Wait();
    return ConcluirLame(lame, process.ExitCode());
  }
  // ASSERT_EQ in a void helper only leaves this helper, so the calling test keeps running after a
  // failure here.
  void LimitNextRun(unsigned long long bytes) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    restore_limit_ = old;
    ASSERT_EQ(platform::LimitFileSize(bytes), 0);
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(folder_.File(name)); }
  std::string Content(const std::string& name) {
    std::ifstream in(folder_.File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TestFolder folder_;
  std::optional<rlimit> restore_limit_;
};

TEST_F(LameRun, BothWaysOnAnAwkwardName) {
  // Accents, double quotes and blanks together check that the pieces reach lame unsplit.
  const std::string name = "Canción \"uno\" y dos";
  const std::string wav = folder_.Write(name + ".wav", SineWav(2.0));
  const std::string mp3 = folder_.File(name + ".mp3");
  const std::string back = folder_.File(name + " de vuelta.wav");
  ASSERT_TRUE(Run(ComandoFormato("lame", wav, mp3)));
  ASSERT_TRUE(Run(ComandoFormato("lame", mp3, back)));
  EXPECT_TRUE(SoundFileComplete(mp3, mp3));
  EXPECT_TRUE(SoundFileComplete(back, back));  // a RIFF WAV, not MP3 data under a ".wav" name
  // The tolerance is two 576-sample frames at 16 kHz, 2 × 576 / 16000 = 0.072 s.
  EXPECT_NEAR(*WavSeconds(back), 2.0, 2 * 576.0 / 16000);
  EXPECT_FALSE(Exists(name + ".mp3.part"));
  EXPECT_FALSE(Exists(name + " de vuelta.wav.part"));

  // The reduction's switches are accepted once translated.
  ASSERT_TRUE(Run(ComandoReduccion("lame", false, mp3, folder_.File("red.mp3"))));
  // The tolerance is two 1152-sample frames at 8 kHz, 2 × 1152 / 8000 = 0.288 s.
  EXPECT_NEAR(*Mp3Seconds(folder_.File("red.mp3")), 2.0, 2 * 1152.0 / 8000);
}

// A failed run leaves the file of that name as it was, and no part.
TEST_F(LameRun, FailuresLeaveTheTargetAlone) {
  folder_.Write("x.mp3", std::vector<unsigned char>(5000, 0x5A));  // no MP3 frames
  // An earlier x.wav is present, so the test can show that the failed decode does not replace it.
  std::ofstream(folder_.File("x.wav")) << "older file";
  EXPECT_FALSE(Run(ComandoFormato("lame", folder_.File("x.mp3"), folder_.File("x.wav"))));
  EXPECT_EQ(Content("x.wav"), "older file");
  EXPECT_FALSE(Exists("x.wav.part"));

  // A full disk: lame ignores the failed writes and exits 0 with a cut file.
  const std::string wav = folder_.Write("long.wav", SineWav(20.0));
  std::ofstream(folder_.File("long.mp3")) << "older file";
  // Under a 16 KiB limit lame cannot write the whole MP3 of a 20 s tone, so the cut part must be
  // refused and removed.
  LimitNextRun(16 * 1024);
  EXPECT_FALSE(Run(ComandoFormato("lame", wav, folder_.File("long.mp3"))));
  EXPECT_EQ(Content("long.mp3"), "older file");
  EXPECT_FALSE(Exists("long.mp3.part"));

  // With no input file the run fails and no output of that name appears.
  EXPECT_FALSE(Run(ComandoFormato("lame", folder_.File("missing.wav"), folder_.File("missing.mp3"))));
  EXPECT_FALSE(Exists("missing.mp3"));
}

}  // namespace
}  // namespace audio
