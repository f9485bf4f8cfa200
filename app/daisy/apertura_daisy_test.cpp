/*
 * Tests opening DAISY books from a corpus of sample books copied into a temporary library.
 * Environment variables send the cues to a log file and the audio to null outputs, and a callback
 * records each state timer request. The tests cover the first build and its playback, resuming at
 * a saved clip without rebuilding, a missing resume sound, an empty library, and a book whose info
 * folder cannot be made.
 */
#include "app/daisy/apertura_daisy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/orbaline_error.h"
#include "app/dialogs/scripted_dialogs.h"
#include "app/files/test_folder.h"
#include "audio/cue_service.h"
#include "platform/ini_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// ORB_SHARED_DIR comes from the build; tests that need the corpus skip when it is absent, while
// the empty-library test runs without it.
const fs::path kCorpus = fs::path(ORB_SHARED_DIR) / "corpus/daisy";

#define SKIP_WITHOUT_CORPUS() \
  if (!fs::exists(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Drops a trailing carriage return, so CRLF index files compare as plain lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A copy of a corpus book the test may write into (the corpus is read-only).
void CopyBook(const std::string& name, const fs::path& to) {
  // The copied files keep the corpus's read-only permissions, so write permission is added to
  // every entry and to the top folder; this lets the build write info_di and lets the test
  // overwrite files.
  fs::copy(kCorpus / name, to, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(to))
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
  fs::permissions(to, fs::perms::owner_write, fs::perm_options::add);
}

class AperturaDaisyTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("ORBALINE_CUE_LOG", (folder_ / "cues.log").c_str(), 1);
    setenv("ORBALINE_ALSA_DEVICE", "null", 1);
    setenv("ORBALINE_AUDIO_SINK", "fakesink sync=true", 1);
    fs::create_directories(library_);
  }
  void TearDown() override {
    for (const char* name : {"ORBALINE_CUE_LOG", "ORBALINE_ALSA_DEVICE", "ORBALINE_AUDIO_SINK"}) unsetenv(name);
  }

  AperturaDaisy Apertura(daisy::ReadingState& estado) {
    // No unpacker is passed, so archives never count; each timer request is appended to timer_, so
    // tests can check whether the timer was started or stopped.
    return AperturaDaisy(estado, {dialogs_, cues_, waiter_, player_, [this](bool on) { timer_.push_back(on); },
                                  {}, library_, folder_ / "orb_hst.txt", 1});
  }

  std::vector<std::string> CueKinds() const {
    std::vector<std::string> kinds;
    // Keeps the first word of each cue log line, which is compared against cue kinds such as
    // "progress" and "negative".
    for (const std::string& line : Lines(folder_ / "cues.log")) kinds.push_back(line.substr(0, line.find(' ')));
    return kinds;
  }

  TestFolder folder_;
  std::string library_ = folder_ / "Mis libros para ORBALINE/Leer en formato DAISY";
  audio::CueService cues_{audio::CueSettings{}};
  ScriptedDialogs dialogs_{{}};
  JoiningWaiter waiter_;
  audio::DaisyPlayer player_;
  std::vector<bool> timer_;
};

TEST_F(AperturaDaisyTest, TheFirstKeyBuildsTheIndexOfTheBookUltLibDaisyNamesAndPlaysIt) {
  SKIP_WITHOUT_CORPUS();
  CopyBook("en-daisy-brochure", fs::path(library_) / "en-daisy-brochure");
  CopyBook("en-great-painters-partial-audio", fs::path(library_) / "en-great-painters");
  daisy::ReadingState estado;
  AperturaDaisy apertura = Apertura(estado);

  ASSERT_TRUE(apertura.PrimeraTecla(1, "ORBALINE"));
  ASSERT_EQ(estado.books().size(), 2u);
  EXPECT_EQ(estado.current_book(), 1);
  const fs::path info = fs::path(library_) / "en-great-painters/info_di";
  for (const char* name : {"ncc.cad", "ncc.sod", "ncc.pfd", "ncc.end", "libdaisy.ini"}) {
    EXPECT_TRUE(fs::exists(info / name)) << name;
  }
  EXPECT_EQ(Lines(info / "ncc.sod").size(), estado.lists().clips());
  // Only the book UltLibDaisy names (index 1) is opened, so the other book gets no info folder.
  EXPECT_FALSE(fs::exists(fs::path(library_) / "en-daisy-brochure/info_di"));

  // Playing from the first clip, at full level, the state timer asked for.
  EXPECT_EQ(player_.Mode(), audio::PlayerMode::kPlaying);
  EXPECT_EQ(player_.Path(), (fs::path(library_) / "en-great-painters" / estado.lists().sod[0]).string());
  // The position may be up to 60 ms away from the start.
  EXPECT_NEAR(player_.Position(), 0, 60);
  EXPECT_EQ(player_.Level(), 10);
  EXPECT_EQ(timer_, std::vector<bool>{true});
  // One progress tone for the first SMIL file, nothing else.
  EXPECT_EQ(CueKinds(), std::vector<std::string>{"progress"});
  // The reading history keeps the title with the window's caption.
  EXPECT_EQ(platform::IniFile(folder_ / "orb_hst.txt")
                .ReadString("Histórico DAISY leídos", estado.title(), "none"),
            "ORBALINE");

  // The next key finds the list made: it is not taken.
  EXPECT_FALSE(apertura.PrimeraTecla(1, "ORBALINE"));
}

TEST_F(AperturaDaisyTest, ASecondOpenResumesAtTheSavedClipWithoutRebuilding) {
  SKIP_WITHOUT_CORPUS();
  CopyBook("en-daisy-brochure", fs::path(library_) / "en-daisy-brochure");
  const fs::path info = fs::path(library_) / "en-daisy-brochure/info_di";
  {
    daisy::ReadingState estado;
    ASSERT_TRUE(Apertura(estado).PrimeraTecla(0, "ORBALINE"));
  }
  const std::vector<std::string> pfd = Lines(info / "ncc.pfd");
  const std::vector<std::string> sod = Lines(info / "ncc.sod");
  int resume = 0;
  while (resume < static_cast<int>(pfd.size()) && (pfd[resume] == "0" || std::stoll(pfd[resume]) < 2000)) ++resume;
  ASSERT_LT(resume, static_cast<int>(pfd.size()));
  {
    platform::IniFile ini(info / "libdaisy.ini");
    ini.WriteInteger("Datos DAISY", "ContinuarLectura", resume);
    ini.WriteInteger("Datos DAISY", "Volumen", 0);  // out of range: plays at 10
  }
  // A page list with a non-numeric line checks that a bad page list is dropped on load and not
  // rewritten.
  std::ofstream(info / "ncc.pad", std::ios::binary) << "0\r\n1\r\nveinte\r\n";  // a bad page list
  fs::remove(folder_ / "cues.log");
  // Setting a level other than 10 beforehand shows that the 10 comes from the open, not from the
  // player's earlier state.
  player_.SetLevel(3);  // whatever the player had before

  daisy::ReadingState estado;
  Apertura(estado).PrimeraTecla(0, "ORBALINE");
  EXPECT_TRUE(CueKinds().empty());  // no build: no progress tone
  EXPECT_EQ(estado.current_clip(), resume);
  EXPECT_TRUE(estado.lists().pad.empty());  // loaded without pages
  EXPECT_EQ(Lines(info / "ncc.pad").back(), "veinte");  // and left as it was
  EXPECT_EQ(player_.Path(), (fs::path(library_) / "en-daisy-brochure" / sod[resume]).string());
  EXPECT_NEAR(player_.Position(), std::stoll(pfd[resume]), 60);
  EXPECT_EQ(player_.Level(), 10);
  EXPECT_EQ(player_.Mode(), audio::PlayerMode::kPlaying);
}

TEST_F(AperturaDaisyTest, AResumeClipWhoseSoundIsGoneGivesTheNegativeCueAndStopsTheTimer) {
  SKIP_WITHOUT_CORPUS();
  CopyBook("es-amis-bienvenida", fs::path(library_) / "bienvenida");
  {
    daisy::ReadingState estado;
    ASSERT_TRUE(Apertura(estado).PrimeraTecla(0, "ORBALINE"));
  }
  // Removing the sound file of the resume clip, after the first open built the index, leaves
  // nothing to play.
  fs::remove(fs::path(library_) / "bienvenida/1_AMIS.mp3");
  fs::remove(folder_ / "cues.log");
  timer_.clear();
  daisy::ReadingState estado;
  Apertura(estado).PrimeraTecla(0, "ORBALINE");
  EXPECT_EQ(CueKinds(), std::vector<std::string>{"negative"});
  EXPECT_EQ(timer_, std::vector<bool>{false});
  EXPECT_EQ(player_.Mode(), audio::PlayerMode::kClosed);
}

TEST_F(AperturaDaisyTest, AnEmptyLibraryGivesTheNegativeCueOnEveryKey) {
  daisy::ReadingState estado;
  AperturaDaisy apertura = Apertura(estado);
  // PrimeraTecla still takes the key when no book is found, and each attempt rebuilds the list and
  // fails again.
  EXPECT_TRUE(apertura.PrimeraTecla(0, "ORBALINE"));
  EXPECT_TRUE(apertura.PrimeraTecla(0, "ORBALINE"));
  EXPECT_EQ(CueKinds(), (std::vector<std::string>{"negative", "negative"}));
  EXPECT_EQ(player_.Mode(), audio::PlayerMode::kClosed);
}

TEST_F(AperturaDaisyTest, ABookWithoutRoomForItsIndexFailsWithItsMessage) {
  SKIP_WITHOUT_CORPUS();
  CopyBook("es-amis-bienvenida", fs::path(library_) / "bienvenida");
  // info_di becomes a dangling symbolic link, so the folder for the index cannot be created there.
  fs::create_symlink(folder_ / "nowhere/info_di", fs::path(library_) / "bienvenida/info_di");
  daisy::ReadingState estado;
  try {
    Apertura(estado).PrimeraTecla(0, "ORBALINE");
    FAIL() << "no error";
  } catch (const OrbalineError& error) {
    EXPECT_STREQ(error.what(), "Error: no he podido crear carpeta para datos de \"DAISY instantáneo\"");
  }
  // The failure leaves the player closed, because AbrirLibro closed it before the build.
  EXPECT_EQ(player_.Mode(), audio::PlayerMode::kClosed);
}

}  // namespace
}  // namespace app
