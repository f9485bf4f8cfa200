/*
 * Tests the library listing and the reading state that opens one book from it.
 * HacerListaLibrosDaisy lists the NCC files under a library folder and selects a book by index.
 * CrearEstructuraLibroDaisy then either builds the hidden index files in that book's info_di
 * folder or reloads them, and reports the first sound, its start time and whether the index was
 * built. The OpenBook fixture copies corpus books into a temporary folder and records each tone
 * through a hook. Every open lists before it builds, and saved state and marks go back into
 * info_di, so each Open reads what earlier calls wrote.
 */
#include "daisy/reading_state.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "daisy/daisy_error.h"
#include "daisy/index_files.h"
#include "daisy/library.h"
#include "daisy/lines.h"
#include "daisy/test_folder.h"
#include "platform/attributes.h"
#include "platform/ini_file.h"

namespace daisy {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Names = std::vector<std::string>;

// Only files named ncc.html count, in any case, and a folder's own NCC sorts before its
// subfolders'. Names such as "ncc2.html" or "ncc.html.bak" are left out, as are an info_di
// folder's NCC and a folder called ncc.html.
TEST(Library, EveryNccFolderBeforeItsSubfolders) {
  TestFolder dir;
  for (const char* name : {"lib/b/ncc.html", "lib/a/NCC.HTML", "lib/a/sub/ncc.html", "lib/ncc.html",
                           "lib/a/info_di/ncc.html", "lib/c/ncc2.html", "lib/c/ncc.html.bak"})
    dir.Write(name, "x");
  fs::create_directories(dir / "lib/d/ncc.html");  // a folder of that name is no book
  const std::string lib = dir / "lib";
  EXPECT_EQ(HacerListaLibrosDaisy(lib), (Names{lib + "/ncc.html", lib + "/a/NCC.HTML",
                                               lib + "/a/sub/ncc.html", lib + "/b/ncc.html"}));
  // A library folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(HacerListaLibrosDaisy(dir / "none").empty());

  // Each row gives a stored index, a book count and the expected result. An index outside
  // 0..books-1, such as -1, or 3 with 3 books, falls back to 0, and no books gives 0.
  const struct {
    int stored;
    size_t books;
    int current;
  } clamps[] = {{0, 0, 0}, {-1, 3, 0}, {3, 3, 0}, {2, 3, 2}, {1, 2, 1}};
  for (const auto& c : clamps) EXPECT_EQ(ClampBook(c.stored, c.books), c.current) << c.stored;
}

class OpenBook : public testing::Test {
 protected:
  // Listing order puts the brochure at index 0 and the painters book at index 1. A missing corpus
  // skips the test before any copy is made.
  void SetUp() override {
    brochure_ = CorpusBook("en-daisy-brochure");
    if (brochure_.empty()) GTEST_SKIP() << "the shared DAISY corpus is absent";
    dir_.CopyIn(brochure_, "lib/en-daisy-brochure");
    dir_.CopyIn(CorpusBook("en-great-painters-partial-audio"), "lib/en-great-painters");
    hooks_.tone = [this](double hz) { tones_.push_back(hz); };
    hooks_.history_path = dir_ / "data/orb_hst.txt";
    hooks_.caption = "ORBALINE - ventana";
  }

  // The listing must come first, because CrearEstructuraLibroDaisy works on the book the listing
  // selected.
  OpenOutcome Open(int book) {
    state_.HacerListaLibrosDaisy(dir_ / "lib", book);
    return state_.CrearEstructuraLibroDaisy(hooks_);
  }

  std::string Info(const std::string& book, const std::string& name) {
    return dir_.Read("lib/" + book + "/info_di/" + name);
  }

  TestFolder dir_;
  std::string brochure_;
  ReadingState state_;
  OpenHooks hooks_;
  std::vector<double> tones_;
};

// A first open builds the index and sounds one 170 Hz tone. The brochure gives 218 lines in each
// of the four clip lists and 22 in ncc.cad, one per SMIL file.
TEST_F(OpenBook, FirstOpenWritesTheHiddenIndexAndTheHistory) {
  const OpenOutcome first = Open(0);
  EXPECT_TRUE(first.built);
  EXPECT_TRUE(first.message.empty());
  EXPECT_EQ(first.sound_path, dir_ / "lib/en-daisy-brochure/d20006.mp3");
  EXPECT_TRUE(first.sound_exists);
  EXPECT_EQ(first.start_ms, 0);
  EXPECT_EQ(tones_, std::vector<double>{170.0});

  const std::string info = "lib/en-daisy-brochure/info_di/";
  EXPECT_EQ(SplitLines(Info("en-daisy-brochure", "ncc.sod")).size(), 218u);
  EXPECT_EQ(SplitLines(Info("en-daisy-brochure", "ncc.pfd")).size(), 218u);
  EXPECT_EQ(SplitLines(Info("en-daisy-brochure", "ncc.end")).size(), 218u);
  EXPECT_EQ(SplitLines(Info("en-daisy-brochure", "ncc.pad")).size(), 218u);
  EXPECT_EQ(SplitLines(Info("en-daisy-brochure", "ncc.cad")).size(), 22u);
  EXPECT_TRUE(Info("en-daisy-brochure", "ncc.cad").starts_with("d202_1.smil\r\nd202_2.smil\r\n"));
  // Every index file and the info_di folder are hidden. ncc.md exists only once marks are saved.
  for (const char* name : {"ncc.sod", "ncc.pfd", "ncc.pad", "ncc.end", "ncc.cad", "libdaisy.ini"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(platform::GetAttributes(dir_ / (info + name)) & platform::kAttrHidden);
  }
  EXPECT_TRUE(platform::GetAttributes(dir_ / "lib/en-daisy-brochure/info_di") & platform::kAttrHidden);
  EXPECT_FALSE(dir_.Has(info + "ncc.md"));

  const platform::IniFile ini(dir_ / (info + "libdaisy.ini"));
  EXPECT_EQ(ini.ReadString(kSeccionDatosDaisy, "Titulo", ""),
            "DAISY: A GLOBAL EFFORT TO PROVIDE ACCESSIBLE INFORMATION");
  EXPECT_EQ(ini.ReadString(kSeccionDatosDaisy, "Encabezamientos", ""), "1  2  3");
  EXPECT_EQ(ini.ReadInteger(kSeccionDatosDaisy, "Volumen", 0), 10);
  // A fresh index starts reading at clip 0.
  EXPECT_EQ(ini.ReadInteger(kSeccionDatosDaisy, "ContinuarLectura", -1), 0);
  // The history file maps each book title to the caption from the hooks.
  const platform::IniFile history(hooks_.history_path);
  EXPECT_EQ(history.ReadString(kSeccionHistorico, "DAISY: A GLOBAL EFFORT TO PROVIDE ACCESSIBLE INFORMATION", ""),
            "ORBALINE - ventana");

  // The second book of the library, with one sound file missing.
  const OpenOutcome second = Open(1);
  // The painters book still builds with one audio file missing. It has headings of level 2 but not
  // of level 3, and its title becomes a second history entry.
  EXPECT_TRUE(second.built);
  EXPECT_EQ(SplitLines(Info("en-great-painters", "ncc.sod")).size(), 328u);
  EXPECT_EQ(state_.lists().clips(), 328u);
  EXPECT_TRUE(state_.HasHeadingLevel(2));
  EXPECT_FALSE(state_.HasHeadingLevel(3));
  EXPECT_EQ(platform::IniFile(hooks_.history_path).ReadSection(kSeccionHistorico).size(), 2u);
}

// This reopen reads the stored index without rebuilding, so no tone sounds. A stored volume of 0
// comes back as 10, resume clip 5 is kept, and the start time and sound are those of clip 5 in pfd
// and sod.
TEST_F(OpenBook, SecondOpenLoadsWithStoredVolumeAndResumeClip) {
  Open(0);
  const IndexLists built = state_.lists();
  {
    platform::IniFile ini(dir_ / "lib/en-daisy-brochure/info_di/libdaisy.ini");
    ini.WriteInteger(kSeccionDatosDaisy, "Volumen", 0);
    ini.WriteInteger(kSeccionDatosDaisy, "ContinuarLectura", 5);
  }
  tones_.clear();
  const OpenOutcome again = Open(0);
  EXPECT_FALSE(again.built);
  EXPECT_TRUE(tones_.empty());
  EXPECT_EQ(state_.volume(), 10);
  EXPECT_EQ(state_.current_clip(), 5);
  // The headings string is padded with a space on each side, so a level can be searched for as " n
  // ".
  EXPECT_EQ(state_.headings(), " 1  2  3 ");
  EXPECT_TRUE(state_.HasHeadingLevel(3));
  EXPECT_EQ(state_.lists().sod, built.sod);
  EXPECT_EQ(state_.lists().pfd, built.pfd);
  EXPECT_EQ(state_.lists().pad, built.pad);
  EXPECT_EQ(state_.lists().end, built.end);
  EXPECT_EQ(again.start_ms, built.pfd[5]);
  EXPECT_EQ(again.sound_path, dir_ / ("lib/en-daisy-brochure/" + built.sod[5]));

  // SaveReadingState returns 0 on success, and the next open reads the saved volume and clip back.
  state_.set_volume(3);
  state_.set_current_clip(7);
  ASSERT_EQ(state_.SaveReadingState(), 0);
  Open(0);
  EXPECT_EQ(state_.volume(), 3);
  EXPECT_EQ(state_.current_clip(), 7);
}

// A damaged index file either loses only its own data or causes a full rebuild. A rebuild writes
// the same bytes as the first build.
TEST_F(OpenBook, DamagedIndexFiles) {
  Open(0);
  const std::string info = "lib/en-daisy-brochure/info_di/";
  const std::string pad = dir_.Read(info + "ncc.pad");
  const std::string sod = dir_.Read(info + "ncc.sod");

  // A bad page list only loses the pages.
  dir_.Write(info + "ncc.pad", "1\r\nx\r\n");
  // Unparseable page lines only empty the page list; the index is not rebuilt.
  OpenOutcome o = Open(0);
  EXPECT_FALSE(o.built);
  EXPECT_TRUE(state_.lists().pad.empty());
  EXPECT_TRUE(o.sound_exists);

  // Clip lists of unequal length are no index: it is built again.
  dir_.Write(info + "ncc.pad", pad);
  // Cutting sod in half makes the clip lists unequal in length, which forces a rebuild.
  dir_.Write(info + "ncc.sod", sod.substr(0, sod.size() / 2));
  o = Open(0);
  EXPECT_TRUE(o.built);
  EXPECT_EQ(state_.lists().clips(), 218u);
  EXPECT_EQ(dir_.Read(info + "ncc.sod"), sod);

  // Junk everywhere, and a resume clip far beyond the book.
  for (const char* ext : {"ncc.sod", "ncc.pfd", "ncc.end", "ncc.cad"})
    dir_.Write(info + ext, "\0\xFF\r\r\n-1\n99999999999999999999\n"s);
  // Values outside their ranges in libdaisy.ini do not stop the rebuild.
  dir_.Write(info + "libdaisy.ini", "[Datos DAISY]\r\nContinuarLectura=99999\r\nVolumen=-3\r\n");
  o = Open(0);
  EXPECT_TRUE(o.built);
  EXPECT_EQ(state_.lists().clips(), 218u);

  // After this open the index is whole, so the next one loads it. A resume clip of 99999, beyond
  // the 218 clips, falls back to 0.
  Open(0);
  {
    platform::IniFile ini(dir_ / (info + "libdaisy.ini"));
    ini.WriteInteger(kSeccionDatosDaisy, "ContinuarLectura", 99999);
  }
  o = Open(0);
  EXPECT_FALSE(o.built);
  EXPECT_EQ(state_.current_clip(), 0);
  EXPECT_TRUE(o.sound_exists);
}

// SaveMarks writes each mark on its own CRLF line. Removing libdaisy.ini forces a rebuild, yet
// ncc.md is kept and read back, and saving an empty list deletes the file.
TEST_F(OpenBook, MarksSurviveARebuildAndAreRemovedWhenEmptied) {
  Open(0);
  state_.lists().md = {"d20006.mp3|1500", "d20007.mp3|20"};
  ASSERT_EQ(state_.SaveMarks(), 0);
  const std::string info = "lib/en-daisy-brochure/info_di/";
  EXPECT_EQ(dir_.Read(info + "ncc.md"), "d20006.mp3|1500\r\nd20007.mp3|20\r\n");
  fs::remove(dir_ / (info + "libdaisy.ini"));
  EXPECT_TRUE(Open(0).built);
  EXPECT_EQ(state_.lists().md, (Names{"d20006.mp3|1500", "d20007.mp3|20"}));
  state_.lists().md.clear();
  ASSERT_EQ(state_.SaveMarks(), 0);
  EXPECT_FALSE(dir_.Has(info + "ncc.md"));
}

// A plain file named info_di is replaced by a folder. A dangling symlink in that place makes the
// open throw kErrorCarpetaDatos.
TEST_F(OpenBook, InfoFolderInTheWay) {
  dir_.Write("lib/en-daisy-brochure/info_di", "a file");
  EXPECT_TRUE(Open(0).built);
  EXPECT_TRUE(fs::is_directory(dir_ / "lib/en-daisy-brochure/info_di"));

  fs::remove_all(dir_ / "lib/en-great-painters/info_di");
  fs::create_symlink(dir_ / "nowhere/at/all", dir_ / "lib/en-great-painters/info_di");
  try {
    Open(1);
    FAIL() << "opened";
  } catch (const DaisyError& e) {
    EXPECT_STREQ(e.what(), kErrorCarpetaDatos);
  }
}

// An index of 4 in a missing library selects nothing: no build, no sound path, no clip, and
// SaveReadingState reports failure with a nonzero result.
TEST(ReadingStateEmpty, NoBooksOpensNothing) {
  TestFolder dir;
  ReadingState state;
  state.HacerListaLibrosDaisy(dir / "missing", 4);
  const OpenOutcome o = state.CrearEstructuraLibroDaisy({});
  EXPECT_FALSE(o.built);
  EXPECT_TRUE(o.sound_path.empty());
  EXPECT_EQ(state.BookFolderPath(), "");
  EXPECT_FALSE(state.Clip(0).has_value());
  EXPECT_NE(state.SaveReadingState(), 0);
}

// A book whose audio is all missing counts as built, but it has no sound, empty lists, and no ini
// or sod file.
TEST(ReadingStateEmpty, BookWithoutSoundPlaysNothingAndWritesNoIni) {
  DAISY_CORPUS_OR_SKIP(book, "en-mountains-skip-nosound");
  TestFolder dir;
  dir.CopyIn(book, "lib/m");
  ReadingState state;
  state.HacerListaLibrosDaisy(dir / "lib", 0);
  const OpenOutcome o = state.CrearEstructuraLibroDaisy({});
  EXPECT_TRUE(o.built);
  EXPECT_FALSE(o.sound_exists);
  EXPECT_TRUE(state.lists().empty());
  EXPECT_FALSE(dir.Has("lib/m/info_di/libdaisy.ini"));
  EXPECT_FALSE(dir.Has("lib/m/info_di/ncc.sod"));

  // With the book deleted after listing, opening gives no sound and does not recreate the book's
  // folder.
  fs::remove_all(dir / "lib/m");  // gone since the list was made
  EXPECT_TRUE(state.CrearEstructuraLibroDaisy({}).sound_path.empty());
  EXPECT_FALSE(dir.Has("lib/m"));
}

}  // namespace
}  // namespace daisy
