// Test helpers: a fresh folder per test (named with the process id, removed
// afterwards) and the shared corpus of real DAISY books.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace daisy {

class TestFolder {
 public:
  TestFolder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(testing::TempDir()) /
            (std::string("daisy_") + info->test_suite_name() + "_" + info->name() + "_" +
             std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // Absolute path of `name` inside the folder ("" gives the folder with "/").
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  std::string Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  bool Has(const std::string& name) const { return std::filesystem::exists(path_ / name); }

  // Copies a whole folder (a corpus book) to `name`; answers its path with "/".
  std::string CopyIn(const std::string& from, const std::string& name) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::filesystem::copy(from, path_ / name, std::filesystem::copy_options::recursive);
    return (path_ / name).string() + "/";
  }

 private:
  std::filesystem::path path_;
};

// The folder of a corpus book, with "/"; "" when the corpus is absent.
inline std::string CorpusBook(const std::string& book) {
  const std::filesystem::path p = std::filesystem::path(ORB_SHARED_DIR) / "corpus" / "daisy" / book;
  return std::filesystem::is_directory(p) ? p.string() + "/" : "";
}

// The folder of a DAISY 3 corpus book, with "/"; "" when the corpus is absent.
inline std::string CorpusBook3(const std::string& book) {
  const std::filesystem::path p = std::filesystem::path(ORB_SHARED_DIR) / "corpus" / "daisy3" / book;
  return std::filesystem::is_directory(p) ? p.string() + "/" : "";
}

#define DAISY3_CORPUS_OR_SKIP(var, book)                                        \
  const std::string var = ::daisy::CorpusBook3(book);                           \
  if (var.empty()) GTEST_SKIP() << "the shared DAISY 3 corpus is absent (" << book << ")"

#define DAISY_CORPUS_OR_SKIP(var, book)                                         \
  const std::string var = ::daisy::CorpusBook(book);                            \
  if (var.empty()) GTEST_SKIP() << "the shared DAISY corpus is absent (" book ")"

}  // namespace daisy
