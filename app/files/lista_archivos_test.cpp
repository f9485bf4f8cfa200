/*
 * Tests ListaArchivos on real folders with a recording cue player and a joining waiter: mask case,
 * attributes choosing folders and hidden entries, walk order, links back up the tree, unreadable
 * folders, and the tone count, pitch and volume.
 */
#include "app/files/lista_archivos.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "app/files/test_folder.h"
#include "platform/attributes.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using platform::kAttrDirectory;
using platform::kAttrHidden;

// Records the tones and the volume each was played at.
class RecordingCues : public audio::Cues {
 public:
  struct Played {
    audio::CueKind kind;
    int wave_form;
    double hz;
    int volume;
  };
  // Throwing here when asked makes the failure start on the worker thread and reach the caller
  // through the waiter.
  void Tone(audio::CueKind kind, int wave_form, double hz) override {
    if (fail_on_tone) throw std::runtime_error("no sound");
    tones.push_back({kind, wave_form, hz, volume_});
  }
  void File(audio::CueKind, const std::string&) override {}
  void Beep(audio::CueKind) override {}
  int Volume() const override { return volume_; }
  void SetVolume(int volume) override { volume_ = volume; }
  void Affirmative() override {}
  void Negative() override {}
  void EndOfCopy() override {}

  std::vector<Played> tones;
  bool fail_on_tone = false;

 private:
  // Starts at 4 so the restored volume is told apart from the search's 1.
  int volume_ = 4;
};

class ListaArchivosTest : public ::testing::Test {
 protected:
  std::vector<std::string> List(const std::string& mask, uint32_t attributes) {
    return ListaArchivos({cues_, 7, waiter_}, folder_ / mask, attributes);
  }
  std::vector<std::string> Paths(std::initializer_list<const char*> names) {
    std::vector<std::string> paths;
    for (const char* name : names) paths.push_back(folder_ / name);
    return paths;
  }

  TestFolder folder_;
  RecordingCues cues_;
  JoiningWaiter waiter_;
};

TEST_F(ListaArchivosTest, MasksIgnoreCaseAndAttributesChooseFoldersAndHiddenEntries) {
  for (const char* name : {"B.MP3", "a.mp3", "notas.txt", ".oculto.mp3", "f.mp3", "sub/c.Mp3", "sub/d.txt",
                           ".privada/e.mp3", "sub/hondo/g.mp3"})
    folder_.Write(name, "x");
  // Here ".oculto.mp3" by its leading dot and "f.mp3" by this list are the hidden files, and
  // ".privada" is a hidden folder.
  folder_.Write(".hidden", "f.mp3\n");

  // A folder's own entries in name order, then its subfolders.
  EXPECT_EQ(List("*.mp3", 0), Paths({"B.MP3", "a.mp3", "sub/c.Mp3", "sub/hondo/g.mp3"}));
  // "sub" and "sub/hondo" appear only because kAttrDirectory is asked; ".privada" stays out as
  // hidden; "B.MP3" before "a.mp3" shows that upper case sorts first.
  EXPECT_EQ(List("*", kAttrDirectory),
            Paths({"B.MP3", "a.mp3", "notas.txt", "sub", "sub/c.Mp3", "sub/d.txt", "sub/hondo", "sub/hondo/g.mp3"}));
  EXPECT_EQ(List("*.MP3", kAttrHidden),
            Paths({".oculto.mp3", "B.MP3", "a.mp3", "f.mp3", ".privada/e.mp3", "sub/c.Mp3", "sub/hondo/g.mp3"}));
  EXPECT_EQ(List("???.txt", 0), Paths({"sub/d.txt"}));
  EXPECT_TRUE(ListaArchivos({cues_, 7, waiter_}, folder_ / "nada/*.*", 0).empty());
}

TEST_F(ListaArchivosTest, LinksBackToParentsAreWalkedOnce) {
  folder_.Write("libro/cap1.txt", "x");
  folder_.Write("libro/parte/cap2.txt", "x");
  fs::create_directory_symlink("..", folder_ / "libro/parte/arriba");
  fs::create_directory_symlink(folder_.Path(), folder_ / "libro/raiz");
  fs::create_directory_symlink(".", folder_ / "libro/aqui");

  // Each link leads to a folder already walked, so every file appears once and the walk ends.
  EXPECT_EQ(List("*.txt", 0), Paths({"libro/cap1.txt", "libro/parte/cap2.txt"}));
}

// A folder that cannot be read is passed over and the walk goes on with its
// neighbours. Root reads every folder, so the search then runs in a child
// that has given up root.
TEST_F(ListaArchivosTest, UnreadableFoldersArePassedOver) {
  for (const char* name : {"a/uno.txt", "b/dos.txt", "b/mas/tres.txt", "c/cuatro.txt"}) folder_.Write(name, "x");
  for (const char* name : {"", "a", "b/mas", "c"})
    fs::permissions(folder_ / name, fs::perms(0755));
  // Only "b" loses every permission; the rest get 0755 so the child can still read them after
  // giving up root.
  fs::permissions(folder_ / "b", fs::perms::none);
  const std::vector<std::string> expected = Paths({"a/uno.txt", "c/cuatro.txt"});

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Exit 77 tells the parent to skip: the child could not give up root.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    // Also skipped when the setup does not hold: "b" is still readable or "a" is not.
    if (::access((folder_ / "b").c_str(), R_OK) == 0 || ::access((folder_ / "a").c_str(), R_OK | X_OK) != 0)
      ::_exit(77);
    const std::vector<std::string> found = List("*.txt", 0);
    if (found == expected) ::_exit(0);
    for (const std::string& path : found) std::fprintf(stderr, "found %s\n", path.c_str());
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Restored before any assertion, since a failing ASSERT returns at once and would leave "b"
  // unreadable for the folder's cleanup.
  fs::permissions(folder_ / "b", fs::perms(0755));
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot make a folder unreadable here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(ListaArchivosTest, LongSearchSoundsEvery4000EntriesAtLowVolumeThenRestoresIt) {
  for (int folder = 0; folder < 8; ++folder) {
    const fs::path sub = folder_ / ("d" + std::to_string(folder));
    fs::create_directory(sub);
    for (int file = 0; file < 1000; ++file) std::ofstream(sub / (std::to_string(file) + ".mp3"));
  }

  // Eight folders of 1000 files make 8008 visited entries, so tones fall on the 4000th and 8000th:
  // two, at 170 and 170 × 1.0594631 ≈ 180.11 Hz.
  EXPECT_EQ(List("*.mp3", 0).size(), 8000u);  // 8008 entries with the folders
  ASSERT_EQ(cues_.tones.size(), 2u);
  EXPECT_EQ(cues_.tones[0].kind, audio::CueKind::kSearch);
  EXPECT_EQ(cues_.tones[0].wave_form, 7);
  EXPECT_DOUBLE_EQ(cues_.tones[0].hz, 170.0);
  EXPECT_NEAR(cues_.tones[1].hz, 180.11, 0.005);
  EXPECT_EQ(cues_.tones[0].volume, 1);
  EXPECT_EQ(cues_.tones[1].volume, 1);
  EXPECT_EQ(cues_.Volume(), 4);
}

TEST_F(ListaArchivosTest, VolumeIsRestoredWhenTheSearchFails) {
  // Exactly 4000 entries, so the first tone, on the last entry, throws and the search fails.
  for (int file = 0; file < SearchTone::kEntriesPerTone; ++file)
    std::ofstream(folder_ / (std::to_string(file) + ".txt"));
  cues_.fail_on_tone = true;
  EXPECT_THROW(List("*.txt", 0), std::runtime_error);
  EXPECT_EQ(cues_.Volume(), 4);
}

TEST(SearchToneTest, RisesBySemitonesAndStartsOverOnceItReaches4000Hz) {
  RecordingCues cues;
  SearchTone tone(cues, 5);
  // 58 × 4000 + 3999 visits give 58 tones and stop one entry short of a 59th.
  for (int i = 0; i < 58 * SearchTone::kEntriesPerTone + 3999; ++i) tone.EntryVisited();

  ASSERT_EQ(cues.tones.size(), 58u);
  for (size_t i = 0; i <= 55; ++i) EXPECT_NEAR(cues.tones[i].hz, 170.0 * std::pow(1.0594631, i), 1e-6) << i;
  EXPECT_LT(cues.tones[54].hz, 4000.0);
  // 170 × 1.0594631^55 ≈ 4075 Hz is the first tone at or above 4000, so the pitch starts over
  // after it.
  EXPECT_GE(cues.tones[55].hz, 4000.0);
  EXPECT_NEAR(cues.tones[56].hz, 180.1087, 1e-4);  // 170 once more, then a semitone up
  EXPECT_NEAR(cues.tones[57].hz, 170.0 * 1.0594631 * 1.0594631, 1e-6);
}

}  // namespace
}  // namespace app
