/*
 * Pins down the lexical rules of the path helpers with fixed strings, and the stat-based kinds
 * with paths every Linux system has.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PathsTest, JoinAndCollapse) {
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  // A trailing slash on the left and a leading one on the right still yield a single separator.
  EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
  EXPECT_EQ(CollapseSeparators("/a//b///c/"), "/a/b/c/");
  EXPECT_EQ(NormalizeSeparators("C:\\libri\\x.txt"), "C:/libri/x.txt");
}

TEST(PathsTest, MakeAbsoluteResolvesAgainstCurrentDirectory) {
  std::string cwd = CurrentDirectory();
  EXPECT_EQ(MakeAbsolute("x.txt"), JoinPath(cwd, "x.txt"));
  EXPECT_EQ(MakeAbsolute("/a/./b/../c"), "/a/c");
  EXPECT_EQ(MakeAbsolute("/a/b/"), "/a/b/");
  // ".." cannot climb above the root.
  EXPECT_EQ(MakeAbsolute("/.."), "/");
}

TEST(PathsTest, NameAndExtension) {
  EXPECT_EQ(DirectoryOf("/a/b.txt"), "/a/");
  EXPECT_EQ(DirectoryOf("b.txt"), "");
  EXPECT_EQ(FileNameOf("/a/b.txt"), "b.txt");
  EXPECT_EQ(ExtensionOf("/a.d/b"), "");
  // Only the last dot counts, so a double extension keeps just ".gz".
  EXPECT_EQ(ExtensionOf("/a/b.tar.gz"), ".gz");
  EXPECT_EQ(ChangeExtension("/opt/vorandel", ".ini"), "/opt/vorandel.ini");
  EXPECT_EQ(ChangeExtension("/a.d/x.exe", ".dat"), "/a.d/x.dat");
}

TEST(PathsTest, Kinds) {
  EXPECT_EQ(KindOf("/"), PathKind::kDirectory);
  EXPECT_EQ(KindOf("/proc/self/status"), PathKind::kFile);
  EXPECT_EQ(KindOf("/no/such/thing"), PathKind::kMissing);
  EXPECT_EQ(KindOf(""), PathKind::kMissing);
  EXPECT_FALSE(IsFile("/"));
}

}  // namespace
}  // namespace platform
