/*
 * Checks that LeerLibroDaisy3 reads a DAISY 3 package into clips, audio, headings and pages, and
 * that IndexDaisy3 turns the result into the lists a 2.02 book gives. Corpus books are compared
 * with a table of counts and durations. A small book written on the spot puts out-of-book
 * references, mixed-case audio names and several clock formats through the reader. Further tests
 * cover telling library folders apart by their package's Format, an NCX without a navMap, and the
 * audio order a conversion takes from the spine.
 */
#include "daisy/book3.h"

#include <gtest/gtest.h>

#include "daisy/book_folder.h"
#include "daisy/daisy_error.h"
#include "daisy/library.h"
#include "daisy/ncx.h"
#include "daisy/package.h"
#include "daisy/references.h"
#include "daisy/test_folder.h"
#include "daisy/title.h"

namespace daisy {
namespace {

// Total clip length in seconds, summed as whole microseconds and divided once: clips of 0 to
// 1500000 and 250000 to 2482993 give 3.732993.
double ClipSumSeconds(const LibroDaisy3& libro) {
  long long us = 0;
  for (const ClipDaisy& clip : libro.clips) us += clip.end_us - clip.begin_us;
  return us / 1e6;
}

struct Heading {
  int level;
  std::string label;
};

// The clips that start a heading, in reading order; a level of 0 means the clip starts none.
std::vector<Heading> Headings(const LibroDaisy3& libro) {
  std::vector<Heading> out;
  for (const ClipDaisy& clip : libro.clips)
    if (clip.level) out.push_back({clip.level, clip.heading});
  return out;
}

TEST(LibroDaisy3, ReadingTableOfTheCorpusBooks) {
  // Expected values for one book; levels is BuiltIndex.headings, one " n " per heading level, so "
  // 1  2 " means levels 1 and 2 occur and "" means no heading at all.
  const struct {
    const char* book;
    const char* title;
    size_t smil, audio, clips;
    double clip_sum;
    size_t headings;
    Heading first, last;
    std::string levels;
    size_t pages;
    const char* first_page;
    const char* last_page;
  } cases[] = {
      {"en-dontworrybehappy-tpb", "Don't Worry, Be Happy Lyrics", 7, 7, 61, 179.064, 6, {1, "Introductio"},
       {1, "Notes"}, " 1  2 ", 0, "", ""},
      {"en-dontworrybehappy-audioonly-npt", "Don't Worry, Be Happy Lyrics", 7, 7, 62, 181.722, 7,
       {1, "Don't Worry, Be Happy"}, {1, "Notes"}, " 1  2 ", 0, "", ""},
      {"en-chimpanzees-obi", "Chimpanzees", 20, 20, 0, 889.794, 20, {1, "Chimpanzees"}, {1, "Questions"},
       " 1  2 ", 24, "1", "24"},
      {"en-saveasdaisy-manual", "Open XML to DAISY XML Translator Instructions Guide", 35, 35, 0, 2762.168, 34, {1, "1 Introduction"},
       {2, "12.6 Shortcut keys for Abbreviations and Acronyms"}, " 1  2  3 ", 46, "1", "46"},
      {"en-minimal-one-mp3", "Minimal DTBook", 1, 1, 7, 30.048, 1, {1, "Chapter"}, {1, "Chapter"}, " 1 ", 2, "1",
       "2"},
      {"en-z3986-2002-wav", "Title", 1, 1, 2, 4.0, 2, {1, "Part 1"}, {2, "Chapter 1.1"}, " 1  2 ", 0, "", ""},
      {"en-mathml-textonly", "MathML Modular Extension Example 2", 1, 0, 0, 0.0, 0, {0, ""}, {0, ""}, "", 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book);
    DAISY3_CORPUS_OR_SKIP(folder, c.book);
    // The path is empty when the folder holds no DAISY 3 package, and then nothing below can be
    // read.
    const std::string package = PaqueteDaisy3(folder);
    ASSERT_FALSE(package.empty());
    BookFolder files(folder);
    const LibroDaisy3 libro = LeerLibroDaisy3(package, files);
    // A non-empty message means the package could not be read and every list is empty.
    ASSERT_TRUE(libro.message.empty()) << libro.message;
    EXPECT_EQ(libro.title, c.title);
    EXPECT_EQ(libro.smil.size(), c.smil);
    EXPECT_EQ(libro.audio.size(), c.audio);
    // A clips value of 0 leaves the clip count unchecked; the total clip seconds is still
    // compared.
    if (c.clips) {
      EXPECT_EQ(libro.clips.size(), c.clips);
    }
    EXPECT_NEAR(ClipSumSeconds(libro), c.clip_sum, 0.0005);
    EXPECT_TRUE(libro.missing_audio.empty());

    const BuiltIndex index = IndexDaisy3(libro);
    EXPECT_EQ(index.headings, c.levels);
    // One sod entry per clip: the index drops no clip of these books.
    EXPECT_EQ(index.lists.sod.size(), libro.clips.size());
    const std::vector<Heading> headings = Headings(libro);
    EXPECT_EQ(headings.size(), c.headings);
    if (!headings.empty()) {
      EXPECT_EQ(headings.front().label, c.first.label);
      EXPECT_EQ(headings.front().level, c.first.level);
      EXPECT_EQ(headings.back().label, c.last.label);
      EXPECT_EQ(headings.back().level, c.last.level);
    }
    // page_labels is indexed by page ordinal minus one, so its size is the page count.
    EXPECT_EQ(libro.page_labels.size(), c.pages);
    if (c.pages) {
      EXPECT_EQ(libro.page_labels.front(), c.first_page);
      EXPECT_EQ(libro.page_labels.back(), c.last_page);
    }
  }
}

// Reading in spine order must keep the clips that come before the navigation's first heading; here
// that heading is the fourth clip.
TEST(LibroDaisy3, ReadingOrderIsTheSpineNotThePlayOrder) {
  DAISY3_CORPUS_OR_SKIP(folder, "en-minimal-one-mp3");
  BookFolder files(folder);
  const LibroDaisy3 libro = LeerLibroDaisy3(PaqueteDaisy3(folder), files);
  ASSERT_EQ(libro.clips.size(), 7u);
  // Title, author and page 1 are heard before the heading, which starts at 12.878 s.
  EXPECT_EQ(libro.clips[0].begin_us, 0);
  EXPECT_EQ(libro.clips[2].page, 1);
  EXPECT_EQ(libro.clips[3].level, 1);
  // 12.878 s is 12878000 microseconds; the clip ends at 17.17 s.
  EXPECT_EQ(libro.clips[3].begin_us, 12878000);
  EXPECT_EQ(libro.clips[3].end_us, 17170000);
  EXPECT_EQ(libro.clips[5].page, 2);
}

// A small book whose files show what a reader must survive.
void WriteOddBook(const TestFolder& dir) {
  // The package starts with a UTF-8 byte order mark and a DOCTYPE naming a DTD by URL, spreads its
  // title over blanks and a line break, lists b.smil before a.smil in the manifest, and has a
  // spine of a.smil, a PDF, b.smil, a parent-folder reference, an absolute path and an absent
  // file.
  dir.Write("book/pkg.opf",
            "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
            "<!DOCTYPE package SYSTEM \"http://example.invalid/oebpkg.dtd\">\n"
            "<package xmlns=\"http://openebook.org/namespaces/oeb-package/1.0/\"><metadata><dc-metadata>"
            "<dc:Format xmlns:dc=\"http://purl.org/dc/elements/1.1/\">ANSI/NISO Z39.86-2005</dc:Format>"
            "<dc:Title xmlns:dc=\"http://purl.org/dc/elements/1.1/\">  Odd\n  book </dc:Title>"
            "</dc-metadata></metadata><manifest>"
            "<item id=\"b\" href=\"b.smil\" media-type=\"application/smil\"/>"
            "<item id=\"nav\" href=\"toc.xml\" media-type=\"application/x-dtbncx+xml\"/>"
            "<item id=\"a\" href=\"a.smil\" media-type=\"application/smil\"/>"
            "<item id=\"up\" href=\"../outside.smil\" media-type=\"application/smil\"/>"
            "<item id=\"abs\" href=\"/etc/passwd.smil\" media-type=\"application/smil\"/>"
            "<item id=\"pdf\" href=\"book.pdf\" media-type=\"application/pdf\"/>"
            "<item id=\"gone\" href=\"gone.smil\" media-type=\"application/smil\"/>"
            "</manifest><spine><itemref idref=\"a\"/><itemref idref=\"pdf\"/><itemref idref=\"b\"/>"
            "<itemref idref=\"up\"/><itemref idref=\"abs\"/><itemref idref=\"gone\"/></spine></package>");
  // The NCX declares an external entity and uses it in the first label; its nested navPoints give
  // a.smil#p1 level 1 and b.smil#s2 level 2, and page "xii" points at b.smil#s2.
  dir.Write("book/toc.xml",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE ncx [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>\n"
            "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\"><docTitle><text>Nav title</text></docTitle>"
            "<navMap><navPoint><navLabel><text>One &secret;</text></navLabel><content src=\"a.smil#p1\"/>"
            "<navPoint><navLabel><text>One.One</text></navLabel><content src=\"b.smil#s2\"/></navPoint>"
            "</navPoint></navMap>"
            "<pageList><pageTarget value=\"1\" type=\"normal\"><navLabel><text>xii</text></navLabel>"
            "<content src=\"b.smil#s2\"/></pageTarget></pageList></ncx>");
  // a.smil opens with audio outside any par, before the heading's target p1; that par names A.MP3
  // in upper case with an npt count and a seven-decimal clock, and the last clip names lost.mp3,
  // which is never written.
  dir.Write("book/a.smil",
            "<smil><body><seq><audio src=\"intro.mp3\" clipBegin=\"0s\" clipEnd=\"1.5s\"/>"
            "<par id=\"p1\"><text src=\"x.xml#1\"/><a href=\"#n\"><audio src=\"A.MP3\" clipBegin=\"npt=0.25s\" "
            "clipEnd=\"00:00:02.4829932\"/></a></par>"
            "<par><audio src=\"lost.mp3\" clipBegin=\"0s\" clipEnd=\"1s\"/></par></seq></body></smil>");
  // b.smil's one clip has a clock clipBegin of 3 s and a count clipEnd of 250 ms; the test checks
  // only its level and page.
  dir.Write("book/b.smil",
            "<smil><body><seq id=\"s2\"><par><audio src=\"a.mp3\" clipBegin=\"0:00:03\" clipEnd=\"250ms\"/>"
            "</par></seq></body></smil>");
  // Only intro.mp3 and a.mp3 exist, so A.MP3 must be found by folding case and lost.mp3 becomes
  // missing audio.
  dir.Write("book/intro.mp3", "x");
  dir.Write("book/a.mp3", "x");
  // A real SMIL file one folder above the book: "../outside.smil" would find it if a reference
  // could climb out.
  dir.Write("outside.smil", "<smil><body><audio src=\"book/a.mp3\"/></body></smil>");
}

TEST(LibroDaisy3, OddFilesAreReadWithinTheBookAndNothingElse) {
  TestFolder dir;
  WriteOddBook(dir);
  BookFolder files(dir / "book");
  const LibroDaisy3 libro = LeerLibroDaisy3(dir / "book/pkg.opf", files);
  ASSERT_TRUE(libro.message.empty());
  EXPECT_EQ(libro.title, "Odd book");
  // Spine order, not manifest order; the PDF in the spine enters neither this list nor
  // missing_smil.
  EXPECT_EQ(libro.smil, (std::vector<std::string>{"a.smil", "b.smil"}));
  // Outside the book, absolute, or absent: listed as missing, never read.
  EXPECT_EQ(libro.missing_smil, (std::vector<std::string>{"../outside.smil", "/etc/passwd.smil", "gone.smil"}));
  EXPECT_EQ(libro.missing_audio, (std::vector<std::string>{"lost.mp3"}));
  // First-reference order, lower case: A.MP3 and a.mp3 count as one file.
  EXPECT_EQ(libro.audio, (std::vector<std::string>{"intro.mp3", "a.mp3"}));
  ASSERT_EQ(libro.clips.size(), 3u);
  // clips[1] is the A.MP3 clip: npt=0.25s is 250000 microseconds.
  EXPECT_EQ(libro.clips[1].begin_us, 250000);
  EXPECT_EQ(libro.clips[1].end_us, 2482993);  // seven decimals, microseconds kept
  EXPECT_EQ(libro.clips[1].level, 1);
  EXPECT_EQ(libro.clips[1].heading.find("etc"), std::string::npos);  // the external entity was not loaded
  EXPECT_EQ(libro.clips[2].level, 2);  // level from nesting; the target is a seq
  // The page target b.smil#s2 marks the clip of that seq; its label "xii" sits at index 0, ordinal
  // 1 minus one.
  EXPECT_EQ(libro.clips[2].page, 1);
  EXPECT_EQ(libro.page_labels, (std::vector<std::string>{"xii"}));
  EXPECT_EQ(libro.clips[0].level, 0);  // audio before the first heading stays in the book

  // The reading index keeps 2.02's rule: a missing SMIL file gives its message, no lists.
  const BuiltIndex index = IndexDaisy3(libro);
  EXPECT_TRUE(index.lists.empty());
  // The message names the SMIL file that is not in the book.
  EXPECT_NE(index.message.find("../outside.smil"), std::string::npos);
}

TEST(LibroDaisy3, BooksAreRecognisedByTheirPackage) {
  TestFolder dir;
  dir.Write("lib/a/x.opf", "<package><metadata><Format>ANSI/NISO Z39.86-2005</Format></metadata></package>");
  dir.Write("lib/b/x.opf", "<package><metadata><Format>OEB</Format></metadata></package>");  // an e-book, not DAISY
  dir.Write("lib/c/book.opf", "<package><metadata><Format>ANSI/NISO Z39.86-2002</Format></metadata></package>");
  dir.Write("lib/c/ncc.html", "<html/>");
  dir.Write("lib/d/x.opf", "<package><metadata><Format>Z39.86</Format></metadata>");  // not well-formed
  // Folder a's 2005 package is listed; b's Format is OEB; c, whose package says 2002, is listed by
  // its ncc.html; d's package is not well-formed and gives nothing.
  const std::vector<std::string> books = HacerListaLibrosDaisy(dir / "lib");
  EXPECT_EQ(books, (std::vector<std::string>{dir / "lib/a/x.opf", dir / "lib/c/ncc.html"}));
  EXPECT_EQ(PaqueteDaisy3(dir / "lib/a"), dir / "lib/a/x.opf");
  EXPECT_EQ(PaqueteDaisy3(dir / "lib/b"), "");
  EXPECT_TRUE(CarpetaConLibroDaisy(dir / "lib/c"));
  EXPECT_FALSE(CarpetaConLibroDaisy(dir / "lib/d"));
}

TEST(LibroDaisy3, AnNcxWithoutNavMapAndATextOnlyBook) {
  // Blanks around the title are trimmed and an NCX with no navMap is still valid, while an
  // unclosed navMap makes the whole NCX invalid.
  const Ncx ncx = ReadNcx("<ncx><docTitle><text> T </text></docTitle></ncx>");
  EXPECT_TRUE(ncx.valid);
  EXPECT_FALSE(ncx.has_nav_map);
  EXPECT_EQ(ncx.doc_title, "T");
  EXPECT_FALSE(ReadNcx("<ncx><navMap>").valid);

  DAISY3_CORPUS_OR_SKIP(folder, "en-mathml-textonly");
  BookFolder files(folder);
  // Conversion throws DaisyError for this text-only book, yet LeerLibroDaisy3 still reads it: no
  // SMIL names audio and the DTBook file is found.
  EXPECT_THROW(LeerHtml(PaqueteDaisy3(folder), files, files, nullptr), DaisyError);
  const LibroDaisy3 libro = LeerLibroDaisy3(PaqueteDaisy3(folder), files);
  EXPECT_FALSE(libro.audio_named);
  EXPECT_FALSE(libro.dtbook.empty());
}

TEST(LibroDaisy3, ConversionReadsTheSpineAndTheTitleFromThePackage) {
  DAISY3_CORPUS_OR_SKIP(folder, "en-dontworrybehappy-tpb");
  BookFolder files(folder);
  const BookReading reading = LeerHtml(PaqueteDaisy3(folder), files, files, nullptr);
  // The notes' file is first heard inline, after the second section's reference.
  EXPECT_EQ(reading.audio, (std::vector<std::string>{"speechgen0001.mp3", "speechgen0002.mp3", "speechgen0007.mp3",
                                                     "speechgen0003.mp3", "speechgen0004.mp3", "speechgen0005.mp3",
                                                     "speechgen0006.mp3"}));
  EXPECT_TRUE(reading.missing.empty());
  // The folder's title matches the one LeerLibroDaisy3 reads for this book in the table.
  EXPECT_EQ(TituloDeObra(folder), "Don't Worry, Be Happy Lyrics");
}

}  // namespace
}  // namespace daisy
