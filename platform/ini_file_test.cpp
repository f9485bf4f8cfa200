/*
 * Checks IniText parsing and IniFile reading, writing, refusal, creation and failure handling
 * against real files in a temporary folder per test. The fixture names each folder by process id
 * and test name, writes starting content with ReplaceFile and reads results with ReadWholeFile.
 * Several tests open an accessor inside a block so that its destructor flushes before the file is
 * checked.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/atomic_file.h"
#include "platform/file_size_limit.h"

namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ini_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // remove_all first clears anything left in the folder by an earlier run that was killed.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "orbaline.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Put(const std::string& bytes) { ASSERT_EQ(platform::ReplaceFile(path_, bytes), 0); }
  std::string Content() const {
    std::string content;
    platform::ReadWholeFile(path_, content);
    return content;
  }

  fs::path dir_;
  std::string path_;
};

TEST(IniTextTest, ReadsWithTheProfileRules) {
  // The six bytes of "Largo=" put this line past kMaxIniLineBytes, so Classify leaves it as junk.
  const std::string long_line = "Largo=" + std::string(platform::kMaxIniLineBytes, 'x');
  const std::string content =
      "\xEF\xBB\xBF"
      "Suelta=antes de toda sección\r\n"
      "[Varios]\r\n"
      "; SonDef=9\r\n"
      "  SonDef =  3  \r\n"
      "sondef=7\r\n"
      "Vacia=\r\n"
      "Comillas=\" a b \"\r\n"
      "Igual=a=b\r\n"
      "Roto=\xFF\xFE\r\n"
      "sin igual\r\n"
      "=sin nombre\r\n" +
      long_line + "\r\n" +
      "[ Histórico DAISY leídos ]\r\n"
      "ÉL LIBRO=1\r\n"
      "[varios]\r\n"
      "Otra=segunda sección\r\n"
      "[Cortada\r\n"
      "Final=sin fin de línea";
  platform::IniText text(content);
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"Varios", "SonDef", "3"},                 // trimmed; first of equal keys wins
      {"VARIOS", "SONDEF", "3"},                 // names without regard to case
      {"Varios", "Vacia", ""},
      {"Varios", "Comillas", "\" a b \""},       // quotes kept
      {"Varios", "Igual", "a=b"},                // the first "=" ends the key
      {"Varios", "Roto", std::nullopt},          // not UTF-8: junk
      {"Varios", "sin igual", std::nullopt},
      {"Varios", "", std::nullopt},
      {"Varios", "Largo", std::nullopt},         // endless line: junk
      {"Varios", "Otra", std::nullopt},          // the first equal section wins
      {"Varios", "Suelta", std::nullopt},
      {"histórico daisy LEÍDOS", "él libro", "1"},  // accented letters fold too
      {"Cortada", "Final", std::nullopt},
      {"Varios", "Final", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text.Value(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
  // "[Varios]" and "[varios]" fold alike, so only the first spelling is listed, and "[Cortada" has
  // no "]" so it is no section.
  EXPECT_EQ(text.Sections(), (std::vector<std::string>{"Varios", "Histórico DAISY leídos"}));
  // Only the first Varios section is listed: "sondef" repeats SonDef, and the Roto, "sin igual",
  // "=sin nombre" and Largo lines are junk.
  EXPECT_EQ(text.Keys("varios"),
            (std::vector<std::string>{"SonDef", "Vacia", "Comillas", "Igual"}));
  // Untouched, the content comes back as it was, with a line end added at the end.
  EXPECT_EQ(text.Bytes(), content + "\r\n");
}

TEST_F(IniFileTest, IntegersAndBooleans) {
  // Traced through ReadInteger: " -3 " is trimmed to -3 and "+4" loses its "+". "12a" and "0x10"
  // are not consumed whole, 99999999999 overflows int, E is empty and Z is missing, and each of
  // these gives 77.
  Put("[S]\nA=12\nB= -3 \nC=+4\nD=12a\nE=\nF=0x10\nG=99999999999\nH=2\nI=0\nJ=sí\n");
  platform::IniFile ini(path_);
  struct Case {
    const char* key;
    int integer;
  } cases[] = {{"A", 12}, {"B", -3}, {"C", 4},  {"D", 77}, {"E", 77},
               {"F", 77}, {"G", 77}, {"H", 2},  {"I", 0},  {"Z", 77}};
  for (const Case& c : cases) EXPECT_EQ(ini.ReadInteger("S", c.key, 77), c.integer) << c.key;
  EXPECT_TRUE(ini.ReadBool("S", "H", false));
  EXPECT_FALSE(ini.ReadBool("S", "I", true));
  // J is "sí", not an integer, so ReadBool returns whichever default it is given.
  EXPECT_TRUE(ini.ReadBool("S", "J", true));
  EXPECT_FALSE(ini.ReadBool("S", "J", false));
  EXPECT_EQ(ini.ReadString("S", "Z", "por defecto"), "por defecto");
}

TEST_F(IniFileTest, WritesKeepEveryOtherLine) {
  // The file is in CR LF style, so every line the accessor writes also ends in CR LF.
  Put("; ajustes\r\n[Varios]\r\nsondef = 3\r\nbasura sin igual\r\n\r\n[Otra]\r\nX=1\r\n");
  {
    platform::IniFile ini(path_);
    EXPECT_TRUE(ini.WriteInteger("VARIOS", "SonDef", 5));  // the file's spelling stays
    EXPECT_TRUE(ini.WriteBool("Varios", "MenuPrincipal", true));
    EXPECT_TRUE(ini.WriteString("Detalles de copia", "Vox", "/opt/vox/libvox.so"));
    // "VOX" folds like "Vox" in the same section, so this write replaces the value and keeps the
    // spelling "Vox".
    EXPECT_TRUE(ini.WriteString("Detalles de copia", "VOX", "/usr/lib/libvox.so"));
    EXPECT_EQ(ini.ReadInteger("Varios", "SONDEF", 0), 5);  // own writes read back at once
    // Erasing X leaves [Otra] followed only by the blank line that Set put before the new section.
    ini.EraseKey("otra", "x");
  }
  // "sondef = 3" becomes "sondef=5" in the file's spelling, MenuPrincipal lands after the last key
  // and before the junk line, and the new section follows a blank line.
  EXPECT_EQ(Content(),
            "; ajustes\r\n[Varios]\r\nsondef=5\r\nMenuPrincipal=1\r\nbasura sin igual\r\n\r\n"
            "[Otra]\r\n\r\n[Detalles de copia]\r\nVox=/usr/lib/libvox.so\r\n");
  {
    platform::IniFile ini(path_);
    EXPECT_EQ(ini.ReadString("Detalles de copia", "VOX", ""), "/usr/lib/libvox.so");
    // The whole Varios section goes, up to the next header, so its junk line and blank line go
    // with it.
    ini.EraseSection("VARIOS");
  }
  EXPECT_EQ(Content(), "; ajustes\r\n[Otra]\r\n\r\n[Detalles de copia]\r\nVox=/usr/lib/libvox.so\r\n");
}

TEST_F(IniFileTest, TwoAccessorsInOneHandlerKeepBothWrites) {
  Put("[Varios]\nSonDef=1\n");
  {
    // second is destroyed first with nothing held; first's destructor flushes last.
    platform::IniFile first(path_);
    platform::IniFile second(path_);
    first.WriteInteger("Varios", "SonDef", 4);
    second.WriteInteger("Varios", "VolSonDef", 2);
    EXPECT_EQ(second.Flush(), 0);
    // The first accessor sees the second's write next to its own.
    EXPECT_EQ(first.ReadInteger("Varios", "VolSonDef", 0), 2);
    // second's flush changed the stamp, so first re-read the file and replayed its held SonDef=4
    // on top of VolSonDef=2.
    EXPECT_EQ(first.ReadInteger("Varios", "SonDef", 0), 4);
  }
  platform::IniFile ini(path_);
  // first's destructor re-read the file holding VolSonDef=2 before adding SonDef=4, so both values
  // survive.
  EXPECT_EQ(ini.ReadInteger("Varios", "SonDef", 0), 4);
  EXPECT_EQ(ini.ReadInteger("Varios", "VolSonDef", 0), 2);
}

TEST_F(IniFileTest, CreatedOnFirstWriteWithItsFolder) {
  const std::string nested = (dir_ / "datos" / "orbaline" / "orb_hst.txt").string();
  {
    platform::IniFile ini(nested);
    EXPECT_EQ(ini.ReadString("Histórico DAISY leídos", "Libro", "no"), "no");
  }
  EXPECT_FALSE(fs::exists(nested));  // reads alone create nothing
  {
    platform::IniFile ini(nested);
    // A missing file gives empty text with no CR LF style, so the created lines end in LF, and
    // Flush makes the nested folders.
    ini.WriteInteger("Histórico DAISY leídos", "Libro", 1);
  }
  std::string content;
  ASSERT_EQ(platform::ReadWholeFile(nested, content), 0);
  EXPECT_EQ(content, "[Histórico DAISY leídos]\nLibro=1\n");
}

// A name or value that would read back differently is refused and the file
// gets nothing, not even the accessor's accepted writes' neighbours.
TEST_F(IniFileTest, RefusesWhatWouldNotReadBack) {
  Put("[Varios]\nSonDef=1\n");
  const std::string before = Content();
  struct Case {
    std::string section, key, value;
  } cases[] = {
      {"Varios", "a=b", "1"},         {"Varios", "a\nb", "1"},
      {"Varios", "SonDef", "1\n[X]"}, {"Varios", "SonDef", "1\r"},
      {"Varios", "[Otra]", "1"},      {"Varios", "; nota", "1"},
      {"Varios", "  ", "1"},          {"Var]ios", "K", "1"},
      {"Var\nios", "K", "1"},         {"Varios", "K", std::string("a\0b", 3)},
      {"Varios", "K", "\xFF"},
  };
  {
    platform::IniFile ini(path_);
    // Each case fails one IsWritable check: an "=", a line break, a "]", a CR, a NUL or invalid
    // UTF-8, or a key that is blank or starts with "[" or ";".
    for (const Case& c : cases) {
      EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.section << "/" << c.key;
    }
    // No write was held, so Flush answers 0 without reading or writing the file.
    EXPECT_EQ(ini.Flush(), 0);
  }
  EXPECT_EQ(Content(), before);
}

TEST_F(IniFileTest, FailedFlushLeavesTheFileAndKeepsTheWrites) {
  Put("[Varios]\nSonDef=1\n");
  platform::IniFile ini(path_);
  ini.WriteString("Varios", "SonAfirm", std::string(200, 'a') + ".wav");
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With files limited to 64 bytes the new content, over 200 bytes long, cannot be written, and
  // Flush answers EFBIG.
  ASSERT_EQ(platform::LimitFileSize(64), 0);
  EXPECT_EQ(ini.Flush(), EFBIG);
  // The limit is restored before any further file access, including the Content() check and the
  // retry below.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_EQ(Content(), "[Varios]\nSonDef=1\n");
  EXPECT_EQ(ini.Flush(), 0);  // held writes go out on the next attempt
  EXPECT_NE(Content().find("SonAfirm=aaa"), std::string::npos);

  // A settings path that cannot be read is never replaced.
  fs::create_directories(dir_ / "carpeta.ini");
  // A folder in the file's place makes the read in Flush fail with EISDIR, which Flush returns
  // before any attempt to replace it.
  platform::IniFile blocked((dir_ / "carpeta.ini").string());
  blocked.WriteInteger("Varios", "SonDef", 2);
  EXPECT_EQ(blocked.Flush(), EISDIR);
  EXPECT_TRUE(fs::is_directory(dir_ / "carpeta.ini"));
}

}  // namespace
