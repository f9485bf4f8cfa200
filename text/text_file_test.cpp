#include "text/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

namespace text {
namespace {

namespace fs = std::filesystem;

TEST(TextFileTest, OpensForReadingAndWriting) {
  const fs::path dir = fs::temp_directory_path() / ("text_file_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "libro.txt").string();
  std::fstream file;

  EXPECT_EQ(AbrirTexto(file, path, 1), -1);  // no such file: nothing is made
  EXPECT_FALSE(file.is_open());
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(AbrirTexto(file, dir.string(), 1), -1);
  EXPECT_EQ(AbrirTexto(file, (dir / "falta" / "x.txt").string(), 2), -1);

  ASSERT_EQ(AbrirTexto(file, path, 2), 0);
  file << "Ni\xF1o\r\n";
  ASSERT_EQ(AbrirTexto(file, path, 7), 0);  // any other mode reads; the writer is closed first
  const std::string content{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(content, "Ni\xF1o\r\n");

  ASSERT_EQ(AbrirTexto(file, path, 2), 0);  // writing empties it
  file.close();
  EXPECT_EQ(fs::file_size(path), 0u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace text
