#include "daisy/references.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "daisy/book_folder.h"
#include "daisy/daisy_error.h"
#include "daisy/index_build.h"
#include "daisy/lines.h"
#include "daisy/test_folder.h"
#include "daisy/title.h"

namespace daisy {
namespace {

using Names = std::vector<std::string>;
using namespace std::string_literals;

// It resolves `name` in `folder` the way the reading state finds a clip's sound file.
std::string ReadingStateSound(const std::string& folder, const std::string& name) {
  return BookFolder(folder).Resolve(name);
}

// When no NCC is found, the unresolved path is passed on, so LeerHtml throws an error naming it.
BookReading Read(const std::string& folder, std::vector<std::string>* captions = nullptr) {
  BookFolder book(folder);
  const std::string ncc = book.Resolve("ncc.html");
  return LeerHtml(ncc.empty() ? folder + "ncc.html" : ncc, book, book, [&](const std::string& caption) {
    if (captions) captions->push_back(caption);
  });
}

// An empty first_audio means that name is not checked. Missing names are sorted before the
// comparison, except for the last book, where only their count is checked.
TEST(CorpusBooks, TitlesAndReferences) {
  struct Case {
    const char* book;
    const char* title;
    size_t smil;
    const char* first_smil;
    size_t audio;
    const char* first_audio;
    Names missing;
  };
  const Case cases[] = {
      {"es-amis-ayuda", "AMIS Libro de Ayuda", 56, "amis0002.smil", 56, "", {}},
      {"es-amis-bienvenida", "Welcome to AMIS", 1, "welc0001.smil", 1, "1_amis.mp3", {}},
      {"nb-amis-start-wav", "Start", 1, "hmhc0001.smil", 3, "hmhc0005.wav", {}},
      {"en-dontworrybehappy", "Don't Worry, Be Happy Lyrics", 7, "speechgen0001.smil", 7,
       "speechgen0001.mp3", {}},
      {"en-mental-health",
       "FOR THE FAMILY: IMPORTANT THINGS TO DO WHEN SOMEONE YOU LOVE IS MENTALLY ILL", 15,
       "speechgen0001.smil", 15, "speechgen0001.mp3", {}},
      {"en-great-painters-partial-audio",
       "Selections from \"Great Pictures, As Seen and Described by Famous Writers\"", 7,
       "speechgen0001.smil", 6, "speechgen0001.mp3", {"speechgen0005.mp3"}},
      {"en-daisy-brochure", "DAISY: A GLOBAL EFFORT TO PROVIDE ACCESSIBLE INFORMATION", 22,
       "d202_1.smil", 22, "d20006.mp3", {}},
      {"en-mountains-skip-nosound", "Climbing the Highest Mountain", 8, "bagw0001.smil", 0, "",
       {"bagw0014.mp3", "bagw0017.mp3", "bagw0018.mp3", "bagw0019.mp3", "bagw001a.mp3", "bagw001b.mp3",
        "bagw001c.mp3", "bagw001d.mp3"}},
      {"sv-theory-players-nosound",
       "White paper: Theory Behind Players and Intelligent Reading Systems", 13, "dtb_0001.smil", 0, "",
       {}},
  };
  // Skips the whole table when the corpus is absent.
  DAISY_CORPUS_OR_SKIP(corpus, "es-amis-ayuda");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book);
    const std::string book = CorpusBook(c.book);
    EXPECT_EQ(TituloDeObra(book), c.title);
    std::vector<std::string> captions;
    const BookReading r = Read(book, &captions);
    ASSERT_EQ(r.smil.size(), c.smil);
    EXPECT_EQ(r.smil.front(), c.first_smil);
    EXPECT_EQ(r.audio.size(), c.audio);
    if (*c.first_audio) {
      EXPECT_EQ(r.audio.front(), c.first_audio);
    }
    if (std::string(c.book) == "sv-theory-players-nosound") {
      EXPECT_EQ(r.missing.size(), 13u);
    } else {
      Names sorted = r.missing;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, c.missing);
    }
    ASSERT_FALSE(captions.empty());
    // The first caption is the first SMIL name cut after its first dot. The last caption is the
    // one the restorer puts back.
    EXPECT_EQ(captions.front(), std::string(c.first_smil).substr(0, std::string(c.first_smil).find('.') + 1));
    EXPECT_EQ(captions.back(), kCaptionConvertir);
  }
}

// Audio keeps the order of first reference, not the order of the names.
TEST(CorpusBooks, WavBookKeepsFirstReferenceOrder) {
  DAISY_CORPUS_OR_SKIP(folder, "nb-amis-start-wav");
  EXPECT_EQ(Read(folder).audio, (Names{"hmhc0005.wav", "hmhc0001.wav", "hmhc0007.wav"}));
}

// A copy with upper-case names and lines ending in a lone CR reads the same.
TEST(CorpusBooks, UpperCaseNamesAndCrLinesReadAlike) {
  DAISY_CORPUS_OR_SKIP(original, "es-amis-bienvenida");
  TestFolder dir;
  // This drops the CR of each CRLF, then turns each LF into CR. For example, "a\r\nb\n" becomes
  // "a\rb\r".
  auto cr_only = [](std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      out += text[i] == '\n' ? '\r' : text[i];
    }
    return out;
  };
  const std::string copy = dir / "book/";
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  dir.Write("book/NCC.HTML", cr_only(read(original + "ncc.html")));
  dir.Write("book/WELC0001.SMIL", cr_only(read(original + "welc0001.smil")));
  dir.Write("book/1_amis.MP3", read(original + "1_AMIS.mp3"));
  // Checks that the conversion left no LF in the NCC.
  ASSERT_EQ(read(copy + "NCC.HTML").find('\n'), std::string::npos);

  EXPECT_EQ(TituloDeObra(copy), "Welcome to AMIS");
  const BookReading a = Read(original), b = Read(copy);
  EXPECT_EQ(a.smil, b.smil);
  EXPECT_EQ(a.audio, b.audio);
  EXPECT_TRUE(b.missing.empty());

  BookFolder original_files(original), copy_files(copy);
  // Building the index from the original and from the copy must give equal titles, headings and
  // lists. In the copy, the first clip must resolve to the file as named on disk, "1_amis.MP3".
  const BuiltIndex x = BuildIndex(read(original + "ncc.html"), original_files, nullptr);
  const BuiltIndex y = BuildIndex(read(copy + "NCC.HTML"), copy_files, nullptr);
  EXPECT_EQ(y.title, x.title);
  EXPECT_EQ(y.headings, x.headings);
  EXPECT_EQ(y.lists.cad, x.lists.cad);
  EXPECT_EQ(y.lists.sod, x.lists.sod);
  EXPECT_EQ(y.lists.pfd, x.lists.pfd);
  EXPECT_EQ(y.lists.end, x.lists.end);
  EXPECT_EQ(y.lists.clips(), 6u);
  EXPECT_EQ(ReadingStateSound(copy, y.lists.sod[0]), copy + "1_amis.MP3");
}

// The title is found whatever the attribute order or case. Line breaks inside it become single
// spaces, and entities are decoded. A title that is not UTF-8 comes back as the UTF-8 text shown,
// and entities that cannot be decoded stay as written.
TEST(Title, FoundWhateverTheSpellingAndDecoded) {
  const struct {
    const char* ncc;
    const char* title;
  } cases[] = {
      {"<meta name=\"dc:title\" content=\"Don Quijote\" />", "Don Quijote"},
      {"<META NAME=\"DC:Title\" CONTENT=\"Don Quijote\">", "Don Quijote"},
      {"<meta content='Don Quijote' name='dc:title'/>", "Don Quijote"},
      {"<meta\r\n  content=\"Don\r\n Quijote\"\r  name=\"dc:title\" />", "Don Quijote"},
      {"<meta name=\"dc:creator\" content=\"x\"/><meta name=\"dc:title\" content=\"A &amp; B &#233;&#x20AC;\"/>",
       "A & B \xC3\xA9\xE2\x82\xAC"},
      {"<meta name=\"dc:title\" content=\"Madrid: gu\xC3\xAD" "a\"/>", "Madrid: gu\xC3\xAD" "a"},
      {"<meta name=\"dc:title\" content=\"Madrid: gu\xED" "a\"/>", "Madrid: gu\xC3\xAD" "a"},
      {"<meta name=\"dc:title\" content=\"&#0;&bogus;&#xD800;\"/>", "&#0;&bogus;&#xD800;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ncc);
    ASSERT_TRUE(TitleFromNcc(c.ncc).has_value());
    EXPECT_EQ(*TitleFromNcc(c.ncc), c.title);
  }
  // Each of these has no usable title: no input, no content, blank content, a commented-out meta
  // tag, an unterminated tag, or a title only in a <title> element.
  for (const char* ncc : {"", "<meta name=\"dc:title\">", "<meta name=\"dc:title\" content=\"  \"/>",
                          "<!-- <meta name=\"dc:title\" content=\"x\"/> -->", "<meta name=\"dc:title",
                          "<title>Only here</title>"}) {
    SCOPED_TRACE(ncc);
    EXPECT_FALSE(TitleFromNcc(ncc).has_value());
  }
}

// TituloDeObra takes the title from the folder's ncc.html, in any case, even when given another
// file in it. With no NCC it throws, and with an NCC that has no title it throws kErrorTitulo.
TEST(Title, TakenFromTheFirstNccOfTheFolder) {
  TestFolder dir;
  EXPECT_THROW(TituloDeObra(dir / ""), DaisyError);
  dir.Write("Ncc.Html", "<meta name=\"dc:title\" content=\"Uno\"/>");
  dir.Write("ncc2.html", "<meta name=\"dc:title\" content=\"Dos\"/>");
  EXPECT_EQ(TituloDeObra(dir / ""), "Uno");
  EXPECT_EQ(TituloDeObra(dir / "ncc2.html"), "Uno");  // a file names its folder
  dir.Write("Ncc.Html", "<html>no title</html>");
  try {
    TituloDeObra(dir / "");
    FAIL();
  } catch (const DaisyError& e) {
    EXPECT_STREQ(e.what(), kErrorTitulo);
  }
}

class Reading : public testing::Test {
 protected:
  BookReading ReadNcc(const std::string& ncc) {
    dir_.Write("ncc.html", ncc);
    return Read(dir_ / "");
  }
  // Wraps the given lines in a minimal SMIL body, so `audio_lines` are its only audio elements.
  void Smil(const std::string& name, const std::string& audio_lines) {
    dir_.Write(name, "<smil><body><seq>\n" + audio_lines + "</seq></body></smil>\n");
  }
  TestFolder dir_;
};

// chapter1.smil is referenced twice in different cases and taken once. chapter3.smil is kept
// although no file exists.
TEST_F(Reading, SmilNamesOnceEachLowerCasedFragmentsDropped) {
  Smil("chapter1.smil", "");
  Smil("chapter2.smil", "");
  const BookReading r = ReadNcc(
      "<h1><a href=\"chapter1.smil#id1\">a</a></h1>\n<h2><a href=\"Chapter1.SMIL#id2\">b</a></h2>\n"
      "<span><a href=\"chapter2.smil#id3\">c</a></span><a href='chapter3.smil'>d</a>\n");
  EXPECT_EQ(r.smil, (Names{"chapter1.smil", "chapter2.smil", "chapter3.smil"}));
}

TEST_F(Reading, AudioNamesResolvedFallbacksAndMissing) {
  for (const char* name : {"part1.mp3", "a.mp3", "b.MP3", "part2.txt", "part4.mp3", "part4.wav", "one.mp3",
                           "two.mp3"})
    dir_.Write(name, "");
  std::string forty;
  for (int i = 0; i < 40; ++i)
    forty += "<par><audio src=\"part1.mp3\" clip-begin=\"npt=" + std::to_string(i) + ".000s\"/></par>\n";
  Smil("part1.smil", forty + "<audio src=\"a.wav\"/><audio src=\"B.mp3\"/><audio src=\"gone.mp3\"/>\n");
  // part2.smil and part4.smil are missing; part3.smil is empty; two clips on one line count both.
  dir_.Write("part3.smil", "");
  Smil("part5.smil", "<audio src=\"one.mp3\"/><audio src=\"two.mp3\"/><audio src=\"part5.smil\"/>");
  const BookReading r = ReadNcc(
      "<a href=\"part1.smil#a\"/>\n<a href=\"part2.smil#b\"/>\n<a href=\"part3.smil#c\"/>\n"
      "<a href=\"part4.smil#d\"/>\n<a href=\"part5.smil#e\"/>\n");
  EXPECT_EQ(r.audio, (Names{"part1.mp3", "a.wav", "b.mp3", "part2.txt", "part4.mp3", "one.mp3", "two.mp3"}));
  EXPECT_EQ(r.missing, Names{"gone.mp3"});
}

// References that leave the book folder find no file: "..", an absolute path, or "sub/../..".
// Missing audio keeps the names as written, lower-cased. The backslash and upper-case forms of
// sub/in.mp3 are both found and kept as two names.
TEST_F(Reading, ReferencesOutsideTheBookNameNoFile) {
  const std::string book = dir_ / "book/";
  dir_.Write("outside.mp3", "");
  dir_.Write("book/x.smil", "<audio src=\"../outside.mp3\"/><audio src=\"" + (dir_ / "outside.mp3") +
                                "\"/><audio src=\"sub/../../outside.mp3\"/><audio src=\"sub\\in.mp3\"/>"
                                "<audio src=\"SUB/In.mp3\"/>");
  dir_.Write("book/sub/in.mp3", "");
  dir_.Write("book/ncc.html", "<a href=\"x.smil\"/><a href=\"../book/x.smil\"/><a href=\"/etc/x.smil\"/>");
  const BookReading r = Read(book);
  EXPECT_EQ(r.audio, (Names{"sub\\in.mp3", "sub/in.mp3"}));
  EXPECT_EQ(r.missing, (Names{"../outside.mp3", AsciiLower(dir_ / "outside.mp3"), "sub/../../outside.mp3"}));
}

// Each failure happens before any name is shown, so the only caption is the one put back.
TEST_F(Reading, ErrorsSayWhatFailedAndRestoreTheCaption) {
  const struct {
    const char* ncc;  // nullptr: no file
    std::string message;
  } cases[] = {
      {nullptr, ErrorNoPuedoAbrir(dir_ / "ncc.html")},
      {"", ErrorNoPuedoAbrir(dir_ / "ncc.html")},
      {"<html><a href=\"x.html#y\">no smil</a> chapter.smil in text</html>", kErrorSinSmil},
  };
  for (const auto& c : cases) {
    if (c.ncc) dir_.Write("ncc.html", c.ncc);
    std::vector<std::string> captions;
    try {
      Read(dir_ / "", &captions);
      ADD_FAILURE() << "no error";
    } catch (const DaisyError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_EQ(captions, Names{kCaptionConvertir});
  }
}

// Huge, binary or unterminated input must give at most one SMIL name and no audio, or
// kErrorSinSmil. Neither of a.smil's audio references names a file.
TEST_F(Reading, DamagedFilesReadWithoutHarm) {
  const std::string ten_mb(10 << 20, 'x');
  const std::string cases[] = {
      "\0\0\0<a href=\"\0a.smil\">"s + ten_mb,
      "<a href=\"a.smil" + ten_mb,        // unterminated quote and tag
      "<a href=\"a.smil\"" + ten_mb + ">",  // one 10 MB line
      std::string(4096, '\xFF') + "<<<<>>>>\"'\"'<a href=a.smil#x>",
  };
  Smil("a.smil", "<audio src=\"" + ten_mb + "\"/><audio src=\"a.mp3");
  for (const std::string& ncc : cases) {
    try {
      const BookReading r = ReadNcc(ncc);
      ASSERT_LE(r.smil.size(), 1u);
      EXPECT_TRUE(r.audio.empty());
    } catch (const DaisyError& e) {
      EXPECT_STREQ(e.what(), kErrorSinSmil);
    }
  }
}

}  // namespace
}  // namespace daisy
