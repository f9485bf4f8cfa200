// The clip-exact export on small corpus books: tracks follow the clips (a
// note heard twice is in two tracks, audio outside the clips is left out),
// and a clip past the end of its file is cut there with a message; a
// text-only book becomes text.
#include "app/jobs/daisy_pistas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/core/background_wait.h"
#include "app/core/orbaline_error.h"
#include "app/core/test_folder.h"
#include "app/jobs/daisy3_texto.h"
#include "app/jobs/daisy_mp3.h"
#include "audio/clip_reader.h"
#include "daisy/package.h"
#include "daisy/test_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The fixture sets only the settings and a joining waiter; cues, dialogs and programs are left
// unset, and the export's messages come back in the result.
class DaisyPistas : public testing::Test {
 protected:
  DaisyPistas() {
    servicios_.ajustes = &ajustes_;
    servicios_.waiter = &waiter_;
    ajustes_.NNumNombreMP3 = 4;
    // With this setting LeerHtml hands the book to the clip-exact export, which the first test
    // relies on.
    ajustes_.CortarClipsDaisy = true;
    fs::create_directories(Destino());
  }
  std::string Destino() const { return folder_.File("destino"); }

  // Track names, sorted, and their decoded lengths.
  std::vector<std::pair<std::string, double>> Tracks() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Destino())) names.insert(entry.path().filename().string());
    std::vector<std::pair<std::string, double>> tracks;
    for (const std::string& name : names) {
      const std::string path = Destino() + "/" + name;
      const auto format = audio::ClipReader::Probe(path);
      // A file that cannot be probed shows as -1 seconds.
      double seconds = -1;
      if (format) {
        audio::ClipReader reader;
        reader.SetOutput(format->rate, format->channels);
        size_t frames = 0;
        // The range 0 to -1 decodes the whole file; only frames are counted, at the track's own
        // rate and channels.
        reader.Read(path, 0, -1, [&](const int16_t*, size_t n) { frames += n; });
        seconds = static_cast<double>(frames) / format->rate;
      }
      tracks.emplace_back(name, seconds);
    }
    return tracks;
  }

  static double Sum(const std::vector<std::pair<std::string, double>>& tracks) {
    double sum = 0;
    for (const auto& t : tracks) sum += t.second;
    return sum;
  }

  TestFolder folder_;
  Ajustes ajustes_;
  JoiningWaiter waiter_;
  ServiciosTrabajo servicios_;
};

// The tracks' total length is compared with the sum of the clips, not the files' lengths, within
// 0.1 s. Note the two editions of the same book start at different numbers, 0000 and 0001.
TEST_F(DaisyPistas, TracksAddUpToTheClipsNotToTheFiles) {
  const struct {
    std::string book;
    bool daisy3;
    double clip_sum;
    const char* first;
    const char* last;
  } cases[] = {
      {daisy::CorpusBook3("en-dontworrybehappy-tpb"), true, 179.064, "0000 - Don't Worry, Be Happy Lyrics.mp3",
       "0004 - Notes.mp3"},
      {daisy::CorpusBook("en-dontworrybehappy"), false, 181.722, "0001 - Don't Worry, Be Happy.mp3",
       "0005 - Notes.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book);
    // An empty corpus path means the corpus is absent; the skip also ends the remaining cases.
    if (c.book.empty()) GTEST_SKIP() << "the shared DAISY corpus is absent";
    fs::remove_all(Destino());
    fs::create_directories(Destino());
    // A DAISY 3 book is named by its package file, a 2.02 book by its ncc.html.
    const std::string libro = c.daisy3 ? daisy::PaqueteDaisy3(c.book) : c.book + "ncc.html";
    // Through the export's own entry, as the Daisy2 line calls it.
    const ResultadoDaisy r = LeerHtml(servicios_, {false, false}, libro, c.book, Destino());
    // The export writes the tracks itself, so the copy list stays empty.
    EXPECT_TRUE(r.lista_copia.empty());
    EXPECT_TRUE(r.mensajes.empty()) << (r.mensajes.empty() ? "" : r.mensajes.front());
    const auto tracks = Tracks();
    ASSERT_FALSE(tracks.empty());
    EXPECT_EQ(tracks.front().first, c.first);
    EXPECT_EQ(tracks.back().first, c.last);
    EXPECT_NEAR(Sum(tracks), c.clip_sum, 0.1);
  }
}

TEST_F(DaisyPistas, ClipsPastTheEndOfAWavAreCutThereWithAMessage) {
  DAISY3_CORPUS_OR_SKIP(book, "en-z3986-2002-wav");
  // Level 2 gives both "Part 1" and "Chapter 1.1" their own tracks.
  ajustes_.NivelPistasDaisy = 2;
  const ResultadoDaisy r = ExportarPistasDaisy(servicios_, daisy::PaqueteDaisy3(book), book, Destino());
  ASSERT_EQ(r.mensajes.size(), 1u);
  // Both clips run past the end of the WAV, so both are named with their times; the total heard is
  // only about 0.543 s.
  EXPECT_NE(r.mensajes[0].find("audio.wav 0.000-1.500 s"), std::string::npos) << r.mensajes[0];
  EXPECT_NE(r.mensajes[0].find("audio.wav 1.500-4.000 s"), std::string::npos) << r.mensajes[0];
  const auto tracks = Tracks();
  ASSERT_EQ(tracks.size(), 2u);  // "Part 1" and "Chapter 1.1", the second empty
  EXPECT_EQ(tracks[0].first, "0001 - Part 1.mp3");
  EXPECT_NEAR(Sum(tracks), 0.543, 0.01);
}

TEST_F(DaisyPistas, ABookWithoutSoundIsRefused) {
  DAISY3_CORPUS_OR_SKIP(book, "en-mathml-textonly");
  // A text-only book names no audio, so the export throws.
  EXPECT_THROW(ExportarPistasDaisy(servicios_, daisy::PaqueteDaisy3(book), book, Destino()), OrbalineError);
}

// TextoDeLibroDaisy3 writes the text file beside the book and returns its path; a second call
// returns the same path, and a book with audio gives an empty string.
TEST(TextoDeLibroDaisy3, ATextOnlyBookBecomesItsTextAndAnAudioBookDoesNot) {
  DAISY3_CORPUS_OR_SKIP(book, "en-mathml-textonly");
  TestFolder folder;
  // The corpus is copied first because the text file is written into the book's own folder.
  fs::copy(book, folder.File("libro"), fs::copy_options::recursive);
  const std::string txt = TextoDeLibroDaisy3(folder.File("libro"));
  EXPECT_EQ(txt, folder.File("libro/MathML Modular Extension Example 2.txt"));
  const std::string text = folder.Read("libro/MathML Modular Extension Example 2.txt");
  EXPECT_NE(text.find("\r\n1 Finding Powers of Products\r\n"), std::string::npos);
  EXPECT_EQ(TextoDeLibroDaisy3(folder.File("libro")), txt);  // already there: kept

  DAISY3_CORPUS_OR_SKIP(audio, "en-minimal-one-mp3");
  EXPECT_EQ(TextoDeLibroDaisy3(audio), "");
}

}  // namespace
}  // namespace app
