#include "engines/common/dictionary_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engines {
namespace {

class DictionaryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("dictfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(DictionaryFileTest, ReadsEntriesSkipsCommentsAndKeepsValueBlanks) {
  std::string path = Write("es.dic", "; mine\r\n# also\n\nONU=Naciones Unidas \r\nkm=kil\xF3metros\n");
  Dictionary::Volume v;
  std::string error;
  ASSERT_TRUE(ReadDictionaryFile(path, v, error)) << error;
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v.at("onu").key, "ONU");
  EXPECT_EQ(v.at("onu").translation, "Naciones Unidas ");
  EXPECT_EQ(v.at("km").translation, "kil\xF3metros");
}

TEST_F(DictionaryFileTest, MalformedLineFailsAndLeavesTheVolumeAlone) {
  Dictionary::Volume v{{"x", {"x", "y"}}};
  std::string error;
  EXPECT_FALSE(ReadDictionaryFile(Write("bad.dic", "ok=1\nno equals sign\n"), v, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_FALSE(ReadDictionaryFile((dir_ / "missing.dic").string(), v, error));
  EXPECT_EQ(v.size(), 1u);
}

TEST_F(DictionaryFileTest, SaveReplacesTheFileAndReadsBackTheSame) {
  std::string path = Write("out.dic", "old=stuff\n");
  Dictionary d;
  d.Update(0, "Sra", "se\xF1ora");
  d.Update(0, "etc", "etc\xE9tera");
  std::string error;
  ASSERT_TRUE(WriteDictionaryFile(path, *d.VolumeAt(0), error)) << error;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);  // nothing temporary left beside it
  Dictionary::Volume back;
  ASSERT_TRUE(ReadDictionaryFile(path, back, error)) << error;
  EXPECT_EQ(back.size(), 2u);
  EXPECT_EQ(back.at("sra").translation, "se\xF1ora");
  EXPECT_EQ(back.count("old"), 0u);
  EXPECT_FALSE(WriteDictionaryFile((dir_ / "no/such/dir.dic").string(), back, error));
}

}  // namespace
}  // namespace engines
