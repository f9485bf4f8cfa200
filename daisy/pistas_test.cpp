/*
 * Tests PlanPistas on a clip list built by hand, at two levels, and on a DAISY 2.02 book from the
 * corpus read through LeerLibroDaisy202.
 */
#include "daisy/pistas.h"

#include <gtest/gtest.h>

#include "daisy/book_folder.h"
#include "daisy/test_folder.h"

namespace daisy {
namespace {

// Times are given in milliseconds and stored in microseconds; a negative end is stored as -1, an
// open end.
ClipDaisy Clip(const char* sod, long long begin_ms, long long end_ms, int level = 0, const char* heading = "") {
  return {sod, begin_ms * 1000, end_ms < 0 ? -1 : end_ms * 1000, level, 0, heading};
}

// Prints each track as "number title:" followed by "sod@begin" for each clip, begin in
// milliseconds.
std::string Shape(const std::vector<Pista>& pistas) {
  std::string out;
  for (const Pista& p : pistas) {
    out += std::to_string(p.numero) + " " + p.titulo + ":";
    for (const ClipDaisy& c : p.clips) out += " " + c.sod + "@" + std::to_string(c.begin_us / 1000);
    out += "\n";
  }
  return out;
}

TEST(PlanPistas, TracksStartAtHeadingsOfTheChosenLevels) {
  const std::vector<ClipDaisy> clips = {
      Clip("t.mp3", 0, 2000),
      Clip("a.mp3", 0, 1000, 1, " One\n  "),
      Clip("n.mp3", 0, 500),  // a note heard inline
      Clip("b.mp3", 0, 1000, 2, "One.one"),
      Clip("b.mp3", 1000, 1000),  // empty
      Clip("c.mp3", 0, -1, 1, "Notes"),
      Clip("n.mp3", 0, 500),  // and again in its section
  };
  // At level 1, the level-2 "One.one" opens no track, so b.mp3 joins "One"; the empty b.mp3@1000
  // is dropped, the open-ended c.mp3 is kept, and " One\n  " becomes "One".
  EXPECT_EQ(Shape(PlanPistas(clips, 1, "Book")),
            "0 Book: t.mp3@0\n"
            "1 One: a.mp3@0 n.mp3@0 b.mp3@0\n"
            "2 Notes: c.mp3@0 n.mp3@0\n");
  // At level 2, "One.one" opens its own track and the later numbers move up by one.
  EXPECT_EQ(Shape(PlanPistas(clips, 2, "Book")),
            "0 Book: t.mp3@0\n"
            "1 One: a.mp3@0 n.mp3@0\n"
            "2 One.one: b.mp3@0\n"
            "3 Notes: c.mp3@0 n.mp3@0\n");
  // No audio before the first heading: no track 0.
  EXPECT_EQ(Shape(PlanPistas({clips.begin() + 1, clips.end()}, 1, "Book")).substr(0, 2), "1 ");
  EXPECT_TRUE(PlanPistas({}, 1, "Book").empty());
}

TEST(PlanPistas, A202BookGivesTheClipsOfItsSmilFilesInNccOrder) {
  // Skipped when the corpus book is not present.
  DAISY_CORPUS_OR_SKIP(folder, "en-dontworrybehappy");
  BookFolder files(folder);
  const LibroDaisy3 libro = LeerLibroDaisy202(folder + "ncc.html", files);
  ASSERT_TRUE(libro.message.empty());
  EXPECT_EQ(libro.clips.size(), 62u);
  long long us = 0;
  for (const ClipDaisy& clip : libro.clips) us += clip.end_us - clip.begin_us;
  // The clip lengths add up to 181.722 seconds, to within half a millisecond.
  EXPECT_NEAR(us / 1e6, 181.722, 0.0005);
  const std::vector<Pista> pistas = PlanPistas(libro.clips, 1, libro.title);
  ASSERT_FALSE(pistas.empty());
  EXPECT_EQ(pistas.front().numero, 1);
  EXPECT_EQ(pistas.front().titulo, "Don't Worry, Be Happy");
  EXPECT_EQ(pistas.back().titulo, "Notes");
}

}  // namespace
}  // namespace daisy
