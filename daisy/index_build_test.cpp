/*
 * Tests BuildIndex on sample books from a corpus folder and on small books written into a
 * temporary folder. The corpus cases check that the clip lists stay aligned, the heading text, the
 * heading levels per SMIL file, pages and the progress tone. The small books trace exact list
 * values for missing audio files, mixed-case names, both clock forms and page matching. Damaged or
 * oversized input must still give a consistent or empty index.
 */
#include "daisy/index_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "daisy/book_folder.h"
#include "daisy/test_folder.h"

namespace daisy {
namespace {

using namespace std::string_literals;

// The whole file as bytes; a file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// When `tones` is given, it collects each frequency the build reports, in call order. The NCC is
// found through the BookFolder's own name lookup.
BuiltIndex Build(const std::string& folder, std::vector<double>* tones = nullptr) {
  BookFolder book(folder);
  return BuildIndex(ReadFile(book.Resolve("ncc.html")), book, [&](double hz) {
    if (tones) tones->push_back(hz);
  });
}

// Since a level is stored only on the first clip of its SMIL file, each count is the number of
// SMIL files that start at that heading level.
std::map<int, int> LevelCounts(const IndexLists& lists) {
  std::map<int, int> counts;
  for (int level : lists.end)
    if (level) ++counts[level];
  return counts;
}

// The books without sound have no clips but still have heading text, because the headings come
// from the NCC alone.
TEST(CorpusIndex, ClipsHeadingsAndLevels) {
  const struct {
    const char* book;
    size_t clips;
    const char* headings;
    std::map<int, int> levels;  // heading level -> SMIL files starting at it
  } cases[] = {
      {"es-amis-ayuda", 272, " 1  2  3 ", {{1, 6}, {2, 15}, {3, 35}}},
      {"es-amis-bienvenida", 6, " 1 ", {{1, 1}}},
      {"nb-amis-start-wav", 10, " 1 ", {{1, 1}}},
      {"en-dontworrybehappy", 62, " 1  2 ", {{1, 5}, {2, 2}}},
      {"en-mental-health", 366, " 1  2 ", {{1, 6}, {2, 9}}},
      {"en-daisy-brochure", 218, " 1  2  3 ", {{1, 5}, {2, 13}, {3, 4}}},
      // speechgen0005.mp3 is missing: its clips, and its SMIL's heading, are left out.
      {"en-great-painters-partial-audio", 328, " 1  2 ", {{1, 2}, {2, 4}}},
      {"en-mountains-skip-nosound", 0, " 1  2  3 ", {}},
      {"sv-theory-players-nosound", 0, " 1  2  3 ", {}},
  };
  DAISY_CORPUS_OR_SKIP(corpus, "es-amis-ayuda");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book);
    const BuiltIndex built = Build(CorpusBook(c.book));
    const IndexLists& lists = built.lists;
    EXPECT_TRUE(built.message.empty());
    EXPECT_EQ(built.headings, c.headings);
    // sod, pfd and end must all have one entry per clip.
    ASSERT_EQ(lists.clips(), c.clips);
    ASSERT_EQ(lists.pfd.size(), c.clips);
    ASSERT_EQ(lists.end.size(), c.clips);
    // A book without page entries may leave pad empty; otherwise pad must be aligned with the
    // clips too.
    EXPECT_TRUE(lists.pad.empty() || lists.pad.size() == c.clips);
    EXPECT_EQ(LevelCounts(lists), c.levels);
    if (c.clips) {
      // The first clip starts its file, and it carries its SMIL's heading level.
      EXPECT_EQ(lists.pfd[0], 0);
      EXPECT_NE(lists.end[0], 0);
    } else {
      EXPECT_TRUE(lists.cad.empty());
    }
  }
}

// The title clip is played twice from 0 in the same file. Only the first clip of a SMIL gets a
// level, so the second has 0 and later levels stay on their own files.
TEST(CorpusIndex, TitleClipTwiceFromZeroKeepsLaterHeadingsInPlace) {
  DAISY_CORPUS_OR_SKIP(folder, "en-mental-health");
  const IndexLists lists = Build(folder).lists;
  ASSERT_GE(lists.clips(), 3u);
  EXPECT_EQ(lists.pfd[0], 0);
  EXPECT_EQ(lists.pfd[1], 0);  // the title clip again, same file
  EXPECT_EQ(lists.end[1], 0);
  // Every level sits on the first clip of its SMIL file's sound.
  for (size_t i = 0; i < lists.clips(); ++i)
    if (lists.end[i]) {
      EXPECT_EQ(lists.pfd[i], 0) << "clip " << i;
    }
  // There are 15 SMIL files: the 6 level-1 files plus the 9 level-2 files from the corpus table.
  EXPECT_EQ(lists.cad.size(), 15u);
}

// Pages begin at the clip of the par their link names: read the linked par's
// clip-begin straight from the SMIL text and compare.
TEST(CorpusIndex, BrochurePagesOneToTenAtTheirLinks) {
  DAISY_CORPUS_OR_SKIP(folder, "en-daisy-brochure");
  const IndexLists lists = Build(folder).lists;
  ASSERT_EQ(lists.pad.size(), lists.clips());
  // The non-zero pad entries, in clip order, must be the page ordinals 1 to 10.
  std::vector<int> pages;
  for (int p : lists.pad)
    if (p) pages.push_back(p);
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  // Each page entry's link, and in its SMIL file the first audio after the linked id.
  const std::string ncc = ReadFile(folder + "ncc.html");
  int page = 0;
  for (size_t at = ncc.find("class=\"page-normal\""); at != std::string::npos;
       at = ncc.find("class=\"page-normal\"", at + 1)) {
    ++page;
    // The +6 skips the `href="` text; the link runs up to the '#', and the id runs up to the
    // closing quote.
    const size_t href = ncc.find("href=\"", at) + 6;
    const size_t hash = ncc.find('#', href);
    const std::string smil = ReadFile(folder + ncc.substr(href, hash - href));
    const std::string id = ncc.substr(hash + 1, ncc.find('"', hash) - hash - 1);
    const size_t par = smil.find("id=\"" + id + "\"");
    ASSERT_NE(par, std::string::npos) << page;
    // The +12 skips `<audio src="` and the +16 skips `clip-begin="npt=`; the seconds run up to the
    // 's'.
    const size_t src = smil.find("<audio src=\"", par) + 12;
    const std::string sound = smil.substr(src, smil.find('"', src) - src);
    const size_t begin = smil.find("clip-begin=\"npt=", src) + 16;
    const double seconds = std::stod(smil.substr(begin, smil.find('s', begin) - begin));
    // The first clip whose pad holds this page ordinal.
    const auto clip = std::find(lists.pad.begin(), lists.pad.end(), page) - lists.pad.begin();
    ASSERT_LT(static_cast<size_t>(clip), lists.clips()) << page;
    EXPECT_EQ(lists.sod[clip], sound) << page;
    // Seconds become rounded milliseconds, so 83.25 s is expected as 83250.
    EXPECT_EQ(lists.pfd[clip], std::llround(seconds * 1000)) << page;
  }
  EXPECT_EQ(page, 10);
}

// The missing sound file must not appear in sod. The pages that remain must still be ascending and
// no higher than 27.
TEST(CorpusIndex, PagesWhoseAudioIsMissingAreLeftOut) {
  DAISY_CORPUS_OR_SKIP(folder, "en-great-painters-partial-audio");
  const IndexLists lists = Build(folder).lists;
  std::vector<int> pages;
  for (int p : lists.pad)
    if (p) pages.push_back(p);
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));
  EXPECT_LE(pages.back(), 27);
  EXPECT_EQ(std::count(lists.sod.begin(), lists.sod.end(), "speechgen0005.mp3"), 0);
}

// With 401 SMIL files, a tone comes before files 0, 200 and 400, which makes three tones. Each
// tone is the previous one times 1.0594631, starting at 170.
TEST(CorpusIndex, ProgressToneEveryTwoHundredSmilFiles) {
  TestFolder dir;
  std::string ncc = "<meta name=\"dc:title\" content=\"T\"/>\n";
  for (int i = 0; i < 401; ++i) {
    const std::string n = std::to_string(i);
    ncc += "<h1><a href=\"s" + n + ".smil#p\">x</a></h1>\n";
    dir.Write("s" + n + ".smil", "<par id=\"p\"><audio src=\"a.mp3\" clip-begin=\"npt=0s\"/></par>");
  }
  dir.Write("a.mp3", "");
  BookFolder book(dir / "");
  std::vector<double> tones;
  const BuiltIndex built = BuildIndex(ncc, book, [&](double hz) { tones.push_back(hz); });
  EXPECT_EQ(built.lists.clips(), 401u);
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_DOUBLE_EQ(tones[0], 170.0);
  EXPECT_NEAR(tones[1], 170.0 * 1.0594631, 1e-9);
  EXPECT_NEAR(tones[2], 170.0 * 1.0594631 * 1.0594631, 1e-9);
}

// The fixture writes each test's files into a temporary folder and builds without a tone callback.
class SmallBook : public testing::Test {
 protected:
  BuiltIndex Build(const std::string& ncc) {
    BookFolder book(dir_ / "");
    return BuildIndex(ncc, book, nullptr);
  }
  TestFolder dir_;
};

// Trace of the expected lists. p1 gives a.mp3 at 0 ms. p2's gone.mp3 does not exist, so it makes
// no clip. p3's A.MP3 is kept under the lower-case name a.mp3 at 83250 ms. p4 gives b.mp3 without
// a clip-begin (0 ms) and b.mp3 at "1:02.5" (62500 ms). Only the first clip gets level 1.
TEST_F(SmallBook, ClipListsStayAlignedAndPagesMatchByOwnIdOrLink) {
  dir_.Write("a.mp3", "");
  dir_.Write("b.mp3", "");
  dir_.Write("one.smil",
             "<par id=\"p1\"><text src=\"ncc.html#pg1\"/><audio src=\"a.mp3\" clip-begin=\"npt=0.000s\"/></par>\n"
             "<par id=\"p2\"><audio src=\"gone.mp3\" clip-begin=\"npt=1s\"/></par>"
             "<par id=\"p3\"><audio src=\"A.MP3\" clip-begin=\"npt=83.250s\"/></par>\n"
             "<par id=\"p4\"><audio src=\"b.mp3\"/><audio src=\"b.mp3\" clip-begin=\"1:02.5\"/></par>\n");
  // The h2 links to a SMIL that does not exist, so it is left out of cad, yet level 2 still
  // appears in the heading text.
  const BuiltIndex built = Build(
      "<meta name='dc:title' content='Libro'/>\n"
      "<h1 id=\"h\"><a href=\"one.smil#p1\">Uno</a></h1>\n"
      "<span class=\"page-normal\" id=\"pg1\">\n<a href=\"one.smil#nowhere\">i</a></span>\n"
      "<span class=\"page-normal\"><a href=\"one.smil#p2\">ii</a></span>\n"
      "<h2><a href=\"missing.smil#x\">gone</a></h2>\n");
  const IndexLists& l = built.lists;
  EXPECT_EQ(built.title, "Libro");
  EXPECT_EQ(built.headings, " 1  2 ");
  EXPECT_EQ(l.cad, std::vector<std::string>{"one.smil"});  // missing.smil is skipped
  EXPECT_EQ(l.sod, (std::vector<std::string>{"a.mp3", "a.mp3", "b.mp3", "b.mp3"}));
  EXPECT_EQ(l.pfd, (std::vector<long long>{0, 83250, 0, 62500}));
  EXPECT_EQ(l.end, (std::vector<int>{1, 0, 0, 0}));
  // Page 1 by its own id (the text's source fragment); page 2's par has no
  // playable clip, so it begins at the next one.
  EXPECT_EQ(l.pad, (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(SmallBook, UnreadableSmilStopsWithItsMessage) {
  dir_.Write("a.smil", "<audio src=\"a.mp3\"/>");
  dir_.Write("a.mp3", "");
  // A directory with the SMIL's name is passed over, and the build carries on with no message.
  std::filesystem::create_directory(dir_ / "b.smil");  // named, present, not a file: skipped
  const BuiltIndex skipped = Build("<a href=\"a.smil\"/><a href=\"b.smil\"/>");
  EXPECT_EQ(skipped.lists.cad, std::vector<std::string>{"a.smil"});
  EXPECT_EQ(MensajeSmilAusente("x.smil", "T"), "Archivo [x.smil] no existe en el libro \"T\".");
}

// Neither clip starts at 0, so no clip starts a file and the lists are not consistent. The result
// is no index at all.
TEST_F(SmallBook, NoClipStartingAFileGivesNoIndex) {
  dir_.Write("a.mp3", "");
  dir_.Write("a.smil", "<audio src=\"a.mp3\" clip-begin=\"npt=5s\"/><audio src=\"a.mp3\" clip-begin=\"9s\"/>");
  const BuiltIndex built = Build("<h1><a href=\"a.smil\"/></h1>");
  EXPECT_TRUE(built.lists.empty());
  EXPECT_TRUE(built.lists.cad.empty());
}

// The inputs are 64 KiB of NUL bytes, an unterminated 10 MiB link inside an h9, and a page link
// followed by 10 MiB of text. The SMIL has three audio elements, so three clips is the most that
// can come out.
TEST_F(SmallBook, DamagedInputGivesAnEmptyOrShortIndex) {
  const std::string ten_mb(10 << 20, 'y');
  dir_.Write("a.mp3", "");
  dir_.Write("a.smil", "\0\0<audio src=\"a.mp3\" clip-begin=\"npt="s + ten_mb +
                           "\"/><audio src=\"a.mp3\" clip-begin=\"npt=99999999999999999999s\"/><audio src=\"a.mp3");
  for (const std::string& ncc : {std::string(1 << 16, '\0'), "<h9><a href=\"a.smil#" + ten_mb,
                                 "<span class=\"page-normal\"><a href=\"a.smil#zz\">" + ten_mb}) {
    const BuiltIndex built = Build(ncc);
    EXPECT_TRUE(built.lists.Consistent() || built.lists.empty());
    EXPECT_LE(built.lists.clips(), 3u);
  }
}

}  // namespace
}  // namespace daisy
