/*
 * Tests of Fragmenter, driven through FragmentsOf, which splits a text with SplitLines, builds a
 * fragmenter over the lines and collects every fragment Next yields until it answers false. Most
 * checks compare only the fragment texts through TextsOf, with titles turned off by Plain. Others
 * check sizes against the limits fragment_size+512 and fragment_size+2048, titles and numbers, and
 * offsets that count two bytes per line end. The last checks that resuming at each fragment's
 * next_offset, with the following number, repeats the remaining fragments exactly.
 */
#include "converter/fragmenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/text_lines.h"

namespace converter {
namespace {

struct Walk {
  std::vector<Fragment> fragments;
};

std::vector<Fragment> FragmentsOf(std::string_view text, FragmenterOptions options,
                                  long long offset = 0, int first_number = 1) {
  // The views point into `text`, and the vector is a local that outlives the fragmenter, which
  // keeps a reference to it through the whole loop.
  const std::vector<std::string_view> lines = SplitLines(text);
  Fragmenter fragmenter(lines, std::move(options), offset, first_number);
  std::vector<Fragment> out;
  // Each fragment that Next fills is pushed as a copy into `out`.
  Fragment f;
  while (fragmenter.Next(f)) out.push_back(f);
  return out;
}

std::vector<std::string> TextsOf(const std::vector<Fragment>& fragments) {
  std::vector<std::string> texts;
  for (const Fragment& f : fragments) texts.push_back(f.text);
  return texts;
}

// No title and no marker (the marker is left empty), so a fragment's text is only the lower-cased
// words and line ends of the text.
FragmenterOptions Plain(size_t size) {
  FragmenterOptions options;
  options.fragment_size = size;
  options.titles = false;
  return options;
}

// One table row: the text is split with Plain(size) and `marker`, and the result is compared with
// `expected`; `name` is printed when the comparison fails.
struct Case {
  const char* name;
  std::string text;
  size_t size;
  std::string marker;
  std::vector<std::string> expected;
};

TEST(FragmenterTest, SmallTexts) {
  const std::vector<Case> cases = {
      {"each line a sentence: split at the first line end past the size",
       "Uno due.\r\nTre quattro.\r\nCinque sei.\r\n", 10, "",
       {"uno due.\r\ntre quattro.\r\n", "cinque sei.\r\n"}},
      {"lines without punctuation stay together below size+2048", "uno due\r\ntre quattro\r\ncinque sei\r\n",
       5, "", {"uno due\r\ntre quattro\r\ncinque sei\r\n"}},
      {"hyphenated word rejoined", "Era incom-\r\nplete ieri.\r\n", 100, "", {"era incomplete ieri.\r\n"}},
      {"hyphen after a blank is no hyphenation", "a -\r\nb\r\n", 100, "", {"a -\r\nb\r\n"}},
      {"last line keeps its hyphen", "un trat-\r\n", 100, "", {"un trat-\r\n"}},
      {"a line of only a hyphen is a sentence line", "aaaa\r\n-\r\nbbbb\r\n", 3, "",
       {"aaaa\r\n-\r\n", "bbbb\r\n"}},
      {"lone sentence end attached", "Fine .\r\nDavvero ?\r\n", 100, "", {"fine.\r\ndavvero?\r\n"}},
      {"lone closing guillemet attached", "\xAB Ciao \xBB detto\r\n", 100, "",
       {"\xAB" "ciao\xBB detto\r\n"}},
      {"blanks and tabs separate words", "  uno\t\tdue  \r\n", 100, "", {"uno due\r\n"}},
      {"marker line ends a fragment and is not spoken", "Primo.\r\n--fine--\r\nSecondo.\r\n", 1000,
       "--FINE--", {"primo.\r\n", "secondo.\r\n"}},
      {"two marker lines in a row make no empty fragment",
       "Primo.\r\n--FINE--\r\n--Fine--\r\nSecondo.\r\n--FINE--\r\n", 1000, "--FINE--",
       {"primo.\r\n", "secondo.\r\n"}},
      {"marker compared on the whole untrimmed line", "Primo.\r\n*FINE* \r\nSecondo.\r\n", 1000,
       "*FINE*", {"primo.\r\n*fine*\r\nsecondo.\r\n"}},
      {"a marker-like line ending in a hyphen is hyphenated", "--FINE-- \r\nDopo.\r\n", 1000, "--FINE--",
       {"--fine-dopo.\r\n"}},
      {"empty lines never open a fragment", "\r\n  \r\n\t\r\n", 10, "", {}},
      {"empty lines add nothing", "Uno.\r\n\r\n\r\nDue.\r\n", 1000, "", {"uno.\r\ndue.\r\n"}},
      {"CR, LF and CR LF all end lines", "Uno.\rDue.\nTre.\r\nQuattro.", 1,
       "", {"uno.\r\n", "due.\r\n", "tre.\r\n", "quattro.\r\n"}},
      {"Windows-1252 letters lower-cased", "\xC0" "NCORA \xC9" "COLE \x8A" "\r\n", 100, "",
       {"\xE0" "ncora \xE9" "cole \x9A" "\r\n"}},
  };
  // Fresh options for each case, so one case's marker never carries over to the next.
  for (const Case& c : cases) {
    FragmenterOptions options = Plain(c.size);
    options.marker = c.marker;
    EXPECT_EQ(TextsOf(FragmentsOf(c.text, options)), c.expected) << c.name;
  }
}

// "cap1 7." plus CR LF and an empty line already takes 11 bytes, so adding "uno.\r\n" (6) passes
// the size 12 and ends the first fragment. The base name is lower-cased like the text, and the
// second fragment takes number 8.
TEST(FragmenterTest, TitleOpensEveryFragmentAndCountsTowardsTheSize) {
  FragmenterOptions options;
  options.fragment_size = 12;
  options.base_name = "CAP1";
  const auto fragments = FragmentsOf("Uno.\r\nDue.\r\n", options, 0, 7);
  ASSERT_EQ(fragments.size(), 2u);
  EXPECT_EQ(fragments[0].text, "cap1 7.\r\n\r\nuno.\r\n");
  EXPECT_EQ(fragments[0].number, 7);
  EXPECT_EQ(fragments[1].text, "cap1 8.\r\n\r\ndue.\r\n");
  EXPECT_EQ(fragments[1].number, 8);
  EXPECT_TRUE(fragments[1].text_done);
  EXPECT_FALSE(fragments[0].text_done);
}

// `count` copies of `word` joined by single blanks: "parola" and 1000 give 6*1000 + 999 = 6999
// bytes.
std::string Words(const char* word, int count) {
  std::string line;
  for (int i = 0; i < count; ++i) line += std::string(i ? " " : "") + word;
  return line;
}

TEST(FragmenterTest, LongLineWithoutPunctuationSplitsAfterSizePlus2048) {
  const std::string line = Words("parola", 1000);  // 6999 bytes
  const auto fragments = FragmentsOf(line + "\r\n", Plain(100));
  ASSERT_GE(fragments.size(), 3u);
  const std::string& first = fragments[0].text;
  // size()-2 drops the closing CR LF. The cut comes right after the word that passed 100+2048, so
  // it lies past the limit by at most one blank and one 6-byte word (7 bytes).
  EXPECT_GT(first.size() - 2, 100u + 2048);
  EXPECT_LE(first.size() - 2, 100u + 2048 + 7);
  EXPECT_EQ(first.substr(first.size() - 8), "parola\r\n");
  std::string joined;
  // Each fragment ends with CR LF where the blank was cut, so putting a blank back in its place
  // must rebuild the line exactly.
  for (const auto& f : fragments) joined += f.text.substr(0, f.text.size() - 2) + " ";
  EXPECT_EQ(joined, line + " ");
}

TEST(FragmenterTest, ManyLinesWithoutPunctuationSplitAfterSizePlus2048) {
  std::string one_word_lines;
  for (int i = 0; i < 300; ++i) one_word_lines += "parola\r\n";  // 8 per line
  auto fragments = FragmentsOf(one_word_lines, Plain(10));
  ASSERT_EQ(fragments.size(), 2u);
  EXPECT_EQ(fragments[0].text.size(), 8u * 258);  // the first line end past 2058 bytes
  std::string text;
  for (int i = 0; i < 100; ++i) text += "senza punto fine riga\r\n";
  fragments = FragmentsOf(text, Plain(10));
  ASSERT_EQ(fragments.size(), 2u);
  // Here the limit is passed inside a line: split after the word that passed it.
  EXPECT_EQ(fragments[0].text.size(), 23u * 89 + 18);  // 2063 bytes of words
  // Each line is 23 bytes, and 89 lines make 2047. Then "senza" reaches 2052, " punto" 2058 (not
  // past) and " fine" 2063, so the cut comes after "fine": 2063 plus CR LF gives 23*89 + 18.
  EXPECT_EQ(fragments[0].text.substr(23 * 89), "senza punto fine\r\n");
  // The second fragment opens with the leftover word of the cut line, closed by its own CR LF.
  EXPECT_EQ(fragments[1].text.substr(0, 12), "riga\r\nsenza ");
}

TEST(FragmenterTest, InsideALineSentenceEndsAreTakenOncePast512) {
  // Not a sentence line (ends with a plain word): any sentence end past
  // size+512 ends the fragment inside the line.
  const std::string line = Words("uno due tre.", 200) + " coda";
  const auto fragments = FragmentsOf(line + "\r\n", Plain(10));
  ASSERT_GE(fragments.size(), 2u);
  const std::string& first = fragments[0].text;
  EXPECT_EQ(first.substr(first.size() - 3), ".\r\n");
  // Each "uno due tre." adds 13 bytes with its blank, so a period falls every 13 bytes. The first
  // one past 10+512 = 522 ends the fragment, which gives the upper bound of 522+13.
  EXPECT_GT(first.size() - 2, 10u + 512);
  EXPECT_LE(first.size() - 2, 10u + 512 + 13);
}

TEST(FragmenterTest, SentenceLineSplitsInsideOnlyWhileMoreThan2048Follow) {
  // 400*12 + 399 blanks = 5199 bytes.
  const std::string line = Words("uno due tre.", 400);  // 5199 bytes, ends with a period
  const auto fragments = FragmentsOf(line + "\r\n", Plain(10));
  ASSERT_GE(fragments.size(), 2u);
  const Fragment& last = fragments.back();
  // The tail stays whole once no more than 2048 bytes of the line follow.
  EXPECT_GT(last.text.size(), 2048u - 13);
  // Every cut, inside the line or at its end, falls right after a period, so each fragment ends
  // with ".\r\n".
  for (const auto& f : fragments) EXPECT_EQ(f.text.substr(f.text.size() - 3), ".\r\n");
}

// The opening guillemet joins the word after it, while the closing guillemet and the lone period
// join the word before, so both attach rules show in one line.
TEST(FragmenterTest, OpeningGuillemetJoinsTheNextWord) {
  EXPECT_EQ(TextsOf(FragmentsOf("disse \xAB ciao \xBB .\r\n", Plain(100))),
            std::vector<std::string>{"disse \xAB" "ciao\xBB.\r\n"});
}

TEST(FragmenterTest, OffsetsCountTwoCharactersPerLineEnd) {
  // LF-only and CR LF texts give the same offsets.
  for (const char* text : {"Uno.\nDue.\nTre.\n", "Uno.\r\nDue.\r\nTre.\r\n"}) {
    const auto fragments = FragmentsOf(text, Plain(1));
    ASSERT_EQ(fragments.size(), 3u);
    // "Uno." counts 4 plus 2 for its line end even when the end is a bare LF, so the fragments end
    // at 6, 12 and 18.
    EXPECT_EQ(fragments[0].next_offset, 6);
    EXPECT_EQ(fragments[1].start_offset, 6);
    EXPECT_EQ(fragments[1].next_offset, 12);
    EXPECT_EQ(fragments[2].next_offset, 18);
  }
  FragmenterOptions options = Plain(100);
  options.marker = "X";
  const auto fragments = FragmentsOf("Uno.\r\nx\r\nx\r\nDue.\r\n", options);
  ASSERT_EQ(fragments.size(), 2u);
  // "Uno.\r\n" spans 0–6 and the first marker line "x" (matched to "X" in any case) spans 6–9, so
  // it ends the first fragment at 9. The second marker, 9–12, ends a fragment that stays empty and
  // is passed over, so the next one counts its start from 12.
  EXPECT_EQ(fragments[0].next_offset, 9);
  EXPECT_EQ(fragments[1].start_offset, 12);  // the second marker ended an empty fragment
}

// Resuming at any fragment's restore point yields exactly the fragments an
// uninterrupted walk gives from there on, numbers included.
TEST(FragmenterTest, ResumingAtEveryRestorePointRepeatsTheSameFragments) {
  // The text holds a hyphenated line, guillemets, a long sentence line cut inside, a marker line,
  // a long run without punctuation and an empty line, so resuming is tried at cut points of every
  // kind.
  std::string text = "Titolo\r\n\r\nUna riga incom-\r\npleta, poi \xAB virgolette \xBB .\r\n";
  text += Words("uno due tre.", 300) + " coda\r\n";
  text += "FINE\r\n" + Words("parola", 700) + "\r\n\r\nUltima.\r\n";
  FragmenterOptions options;
  options.fragment_size = 200;
  options.marker = "FINE";
  options.base_name = "LIBRO";
  const auto all = FragmentsOf(text, options);
  ASSERT_GT(all.size(), 8u);
  for (size_t k = 1; k < all.size(); ++k) {
    // Resume where fragment k-1 ended, with the number after its own; the rest must match in text,
    // number and next_offset.
    const auto resumed = FragmentsOf(text, options, all[k - 1].next_offset, all[k - 1].number + 1);
    ASSERT_EQ(resumed.size(), all.size() - k) << "resumed after fragment " << k;
    for (size_t j = 0; j < resumed.size(); ++j) {
      EXPECT_EQ(resumed[j].text, all[k + j].text);
      EXPECT_EQ(resumed[j].number, all[k + j].number);
      EXPECT_EQ(resumed[j].next_offset, all[k + j].next_offset);
    }
  }
}

TEST(FragmenterTest, OffsetPastTheTextGivesNothing) {
  // "Uno.\r\n" ends at offset 6, so starting there or beyond leaves no line to walk.
  EXPECT_TRUE(FragmentsOf("Uno.\r\n", Plain(10), 6).empty());
  EXPECT_TRUE(FragmentsOf("Uno.\r\n", Plain(10), 600).empty());
  EXPECT_TRUE(FragmentsOf("", Plain(10)).empty());
}

}  // namespace
}  // namespace converter
