/*
 * Tests DynamicLibrary against the system math library: a bare name is looked for only in the
 * current directory, a failed open keeps an errno-style code, and found symbols can be called.
 */
#include "platform/dynlib.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

namespace platform {
namespace {

TEST(DynamicLibraryTest, BareNameMeansCurrentDirectory) {
  DynamicLibrary lib;
  // Open puts "./" before a name without "/", so the loader's search path is never used and this
  // name fails here.
  EXPECT_FALSE(lib.Open("libm.so.6"));  // no library search path lookup
}

TEST(DynamicLibraryTest, ReportsMissingAndInvalidFiles) {
  DynamicLibrary lib;
  EXPECT_FALSE(lib.Open("/no/such/lib.so"));
  EXPECT_EQ(lib.ErrorCode(), ENOENT);
  EXPECT_FALSE(lib.ErrorText().empty());

  std::string junk = testing::TempDir() + "junk.so";
  std::ofstream(junk) << "not a library";
  EXPECT_FALSE(lib.Open(junk));
  // The file exists, so stat succeeds and Open reports ENOEXEC instead of ENOENT.
  EXPECT_EQ(lib.ErrorCode(), ENOEXEC);
}

TEST(DynamicLibraryTest, SymbolLookup) {
  DynamicLibrary lib;
  ASSERT_TRUE(lib.Open("/lib/x86_64-linux-gnu/libm.so.6")) << lib.ErrorText();
  auto cosine = reinterpret_cast<double (*)(double)>(lib.Symbol("cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(lib.Symbol("no_such_symbol_here"), nullptr);
  lib.Close();
  EXPECT_FALSE(lib.IsOpen());
}

}  // namespace
}  // namespace platform
