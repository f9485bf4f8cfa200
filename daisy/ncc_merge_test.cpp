/*
 * Tests the joining of NCC parts in two ways: as text alone through MergeNccParts, driven by a
 * table of cases, and on disk through FundirNcc in a temporary TestFolder. The table checks how
 * the head is rewritten, which body entries are taken, the letter case of the closing tags and the
 * CR LF line ends. The folder tests check that parts are ordered without regard to case, that only
 * book files are counted, that kilobytes round down, and that a part that cannot be read stops the
 * join before any output exists.
 */
#include "daisy/ncc_merge.h"

#include <gtest/gtest.h>

#include "daisy/daisy_error.h"
#include "daisy/test_folder.h"

namespace daisy {
namespace {

// A first part's head whose three values the join must replace; the meta names are in mixed case
// and are still matched.
const char kHead[] =
    "<html>\r\n<head>\r\n"
    "<meta name=\"ncc:totalTime\" content=\"1:02:03\" />\r\n"
    "<meta name=\"ncc:kByteSize\" content=\"999\" />\r\n"
    "<meta name=\"ncc:files\" content=\"7\" />\r\n"
    "</head>\r\n";

// The head rewritten with totals of 24 files and 2100 bytes: totalTime emptied, kByteSize 2100 /
// 1024 = 2 (rounded down), files 24.
const char kMergedHead[] =
    "<html>\r\n<head>\r\n"
    "<meta name=\"ncc:totalTime\" content=\"\" />\r\n"
    "<meta name=\"ncc:kByteSize\" content=\"2\" />\r\n"
    "<meta name=\"ncc:files\" content=\"24\" />\r\n"
    "</head>\r\n";

TEST(MergeNccParts, Table) {
  // 2100 bytes are chosen so the kilobyte value (2) differs from both the byte count and the old
  // 999.
  const BookTotals totals{24, 2100};
  const std::string one = std::string(kHead) + "<body>\r\n<h1><a href=\"a.smil#x\">A</a></h1>\r\n</body>\r\n</html>\r\n";
  // Each case gives the parts as owned strings and the exact text expected; in the files-line case
  // the second ncc:files reads 48, twice 24, and with no html start tag the closing html tag falls
  // back to capitals while body follows its own start tag.
  struct Case {
    const char* what;
    std::vector<std::string> parts;
    std::string expected;
  } cases[] = {
      {"one part: values rewritten, closing tags made again",
       {one},
       std::string(kMergedHead) + "<body>\r\n<h1><a href=\"a.smil#x\">A</a></h1>\r\n</body>\r\n</html>\r\n"},
      {"two parts: the second's body entries follow; its head and tail are left out",
       {one, "<html><head><title>x</title></head>\n<body>\n<h1>B</h1>\n<span>p2</span>\n</body>\n</html>\ntrailer\n"},
       std::string(kMergedHead) + "<body>\r\n<h1><a href=\"a.smil#x\">A</a></h1>\r\n<h1>B</h1>\r\n<span>p2</span>\r\n</body>\r\n</html>\r\n"},
      {"a body start tag with attributes counts, entries on the tags' lines survive",
       {"<HTML><BODY>\n<h1>A</h1></BODY></HTML>", "<html><body class=\"x\"><h1>B</h1>\n<h2>C</h2></body></html>"},
       "<HTML><BODY>\r\n<h1>A</h1>\r\n<h1>B</h1>\r\n<h2>C</h2>\r\n</BODY>\r\n</HTML>\r\n"},
      {"closing tags in the first part's case; a part without body adds nothing",
       {"<html>\n<body>\n<h1>A</h1>\n</body>\n</html>\n", "<html><head/></html>", "<bodyguard>"},
       "<html>\r\n<body>\r\n<h1>A</h1>\r\n</body>\r\n</html>\r\n"},
      {"the count runs on over a second files line; a marker at the line's start is not a meta element",
       {"<head>\n<meta name=\"ncc:files\" content=\"1\">\n<meta name=\"ncc:files\" content=\"\">\n"
        ":files\" content=\"5\"\n</head><body></body>"},
       "<head>\r\n<meta name=\"ncc:files\" content=\"24\">\r\n<meta name=\"ncc:files\" content=\"48\">\r\n"
       ":files\" content=\"5\"\r\n</head><body>\r\n</body>\r\n</HTML>\r\n"},
      {"no body or html tag: capitals", {"<h1>A</h1>"}, "<h1>A</h1>\r\n</BODY>\r\n</HTML>\r\n"},
      {"empty parts", {"", ""}, "</BODY>\r\n</HTML>\r\n"},
  };
  for (const Case& c : cases) {
    // The views point into the case's own strings, which outlive the call.
    std::vector<std::string_view> parts(c.parts.begin(), c.parts.end());
    EXPECT_EQ(MergeNccParts(parts, totals), c.expected) << c.what;
  }
  // No parts at all give an empty text, while two empty parts still give the capital closing tags.
  EXPECT_EQ(MergeNccParts({}, totals), "");
}

// The parts are named out of order; sorting without regard to case joins ncc.html, then
// ncc00000.html, then NCC00001.HTML.
TEST(FundirNcc, PartsInOrderWithoutRegardToCaseAndTheFolderCounted) {
  TestFolder dir;
  // Written first but joined last: "NCC00001.HTML" follows "ncc00000.html" once case is ignored.
  dir.Write("book/NCC00001.HTML", "<html><body>\n<h1>third</h1>\n</body></html>");
  dir.Write("book/ncc00000.html", "<html><body>\n<h1>second</h1>\n</body></html>");
  dir.Write("book/ncc.html",
            "<html><head><meta name=\"ncc:kbytesize\" content=\"1\"/><meta name=\"ncc:files\" content=\"1\"/></head>\n"
            "<body>\n<h1>first</h1>\n</body></html>");
  // 12 ".MP3" and 12 ".smil" files give 24 book files; the MP3s hold 2000 + 11 = 2011 bytes, which
  // is 1 kilobyte, so kbytesize still reads "1".
  for (int i = 0; i < 12; ++i) {
    dir.Write("book/a" + std::to_string(i) + ".MP3", std::string(i == 0 ? 2000 : 1, 'x'));
    dir.Write("book/a" + std::to_string(i) + ".smil", "");
  }
  // A large text file that would change the kilobyte value if it were counted.
  dir.Write("book/notes.txt", std::string(5000, 'x'));  // not a book file
  // The output goes outside the book folder, so it is not counted as a part or as a book file.
  FundirNcc({dir / "book/NCC00001.HTML", dir / "book/ncc.html", dir / "book/ncc00000.html"}, dir / "tmpncc.html");
  EXPECT_EQ(dir.Read("tmpncc.html"),
            "<html><head><meta name=\"ncc:kbytesize\" content=\"1\"/><meta name=\"ncc:files\" content=\"24\"/></head>\r\n"
            "<body>\r\n<h1>first</h1>\r\n<h1>second</h1>\r\n<h1>third</h1>\r\n</body>\r\n</html>\r\n");

  // 1023 bytes in all are 0 kilobytes.
  dir.Write("small/ncc.html", "<meta name=\"ncc:kbytesize\" content=\"9\"/>\n<body></body>");
  // 1023 bytes divide to 0 kilobytes; with no html start tag the closing html tag is written in
  // capitals.
  dir.Write("small/a.mp3", std::string(1023, 'x'));
  FundirNcc({dir / "small/ncc.html"}, dir / "tmpncc.html");
  EXPECT_EQ(dir.Read("tmpncc.html"), "<meta name=\"ncc:kbytesize\" content=\"0\"/>\r\n<body>\r\n</body>\r\n</HTML>\r\n");
}

TEST(FundirNcc, AnUnreadablePartStopsNamingTheFileAndWritesNothing) {
  TestFolder dir;
  dir.Write("book/ncc.html", "<body></body>");
  // A folder in place of a part makes reading that part fail.
  std::filesystem::create_directories(dir / "book/ncc00000.html");
  try {
    FundirNcc({dir / "book/ncc.html", dir / "book/ncc00000.html"}, dir / "tmpncc.html");
    FAIL() << "no error";
  } catch (const DaisyError& e) {
    // The error message must contain the failing part's full path.
    EXPECT_NE(std::string(e.what()).find(dir / "book/ncc00000.html"), std::string::npos) << e.what();
  }
  // The failure comes before the write, so no output file is left behind.
  EXPECT_FALSE(dir.Has("tmpncc.html"));
}

}  // namespace
}  // namespace daisy
