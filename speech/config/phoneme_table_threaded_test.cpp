/*
 * Checks that ProcessPhonemeTables builds the process tables only once while eight threads race to
 * be first. A later rewrite of the configuration file, located through the environment variable,
 * must leave the built tables as they were.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "speech/config/config_location.h"
#include "speech/config/phoneme_table.h"
#include "speech/testing/test_folder.h"

namespace vox {
namespace {

TEST(PhonemeTableThreadedTest, BuiltOnceWhoeverAsksFirst) {
  TestFolder folder;
  std::string path = folder.Write("vox.ini",
                                  "[2.0]\n"
                                  "Path=esp.syn\n"
                                  "Phoneme0=98 0 0 0 1 2 3 4 5 6 7 8 9 10 11\n"
                                  "Phoneme1=97 0 0 0 1 2 3 4 5 6 7 8 9 10 11\n");
  // The path is set before any thread asks, because the first caller reads whatever configuration
  // it locates at that moment.
  setenv(kConfigPathVariable, path.c_str(), 1);

  constexpr int kThreads = 8;
  std::vector<const PhonemeTables*> seen(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&seen, i] { seen[i] = &ProcessPhonemeTables(); });
  for (std::thread& t : threads) t.join();
  for (const PhonemeTables* tables : seen) EXPECT_EQ(tables, seen[0]);

  // Later changes to the configuration do not rebuild the tables.
  folder.Write("vox.ini", "[2.0]\nPath=esp.syn\n");
  const PhonemeTables& tables = ProcessPhonemeTables();
  EXPECT_EQ(&tables, seen[0]);
  // 'a' and 'b' come from the original file's Phoneme1 and Phoneme0 lines, which the rewritten
  // file no longer has.
  ASSERT_NE(tables.Find(0x20000, 'a'), nullptr);
  EXPECT_NE(tables.Find(0x20000, 'b'), nullptr);
  unsetenv(kConfigPathVariable);
}

}  // namespace
}  // namespace vox
