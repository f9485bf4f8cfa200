/*
 * Checks that a function of the test program maps to the executable's path, and std::cos to a file
 * whose name starts with libm at a different base. It also checks that a stack address maps to no
 * loaded file.
 */
#include "platform/module_path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/paths.h"
#include "platform/program_folder.h"

namespace platform {
namespace {

int LocalFunction() { return 1; }

TEST(ModulePathTest, NamesTheFileHoldingTheAddress) {
  EXPECT_EQ(ModulePathOf(reinterpret_cast<const void*>(&LocalFunction)), ExecutablePath());
  double (*cosine)(double) = &std::cos;
  std::string libm = ModulePathOf(reinterpret_cast<const void*>(cosine));
  EXPECT_EQ(FileNameOf(libm).rfind("libm", 0), 0u) << libm;
  EXPECT_NE(ModuleBaseOf(reinterpret_cast<const void*>(cosine)),
            ModuleBaseOf(reinterpret_cast<const void*>(&LocalFunction)));
}

TEST(ModulePathTest, AddressOutsideAnyFile) {
  int on_stack = 0;
  EXPECT_EQ(ModulePathOf(&on_stack), "");
  EXPECT_EQ(ModuleBaseOf(&on_stack), nullptr);
}

}  // namespace
}  // namespace platform
