#include "audio/renumerar_mp3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "audio/test_folder.h"
#include "platform/mask.h"

namespace audio {
namespace {

std::vector<std::string> Nombres(const std::string& carpeta) {
  std::vector<std::string> n = platform::ListMatching(carpeta, "*", true);
  std::sort(n.begin(), n.end());
  return n;
}

TEST(RenumerarMp3, NumberedFilesBecomeConsecutive) {
  struct Case {
    std::vector<std::string> antes;
    int digitos;
    int cuenta;
    std::vector<std::string> despues;
  } cases[] = {
      {{"00000000.mp3", "00000001.mp3", "00000002.mp3", "00000003.mp3", "00000004.mp3"},
       8,
       5,
       {"00000000.mp3", "00000001.mp3", "00000002.mp3", "00000003.mp3", "00000004.mp3"}},
      // Gaps close.
      {{"000.mp3", "001.mp3", "005.mp3"}, 3, 3, {"000.mp3", "001.mp3", "002.mp3"}},
      // A title part goes when the number changes, stays when it does not.
      {{"CAPITULO1 - 00000000.mp3", "CAPITULO1 - 00000005.mp3"},
       8,
       2,
       {"00000001.mp3", "CAPITULO1 - 00000000.mp3"}},
      // Other names and other digit counts are left alone; case is ignored in the order.
      {{"b - 0003.MP3", "A - 0007.mp3", "portada.jpg", "12.mp3", "notas.txt"},
       4,
       2,
       {"0000.mp3", "0001.MP3", "12.mp3", "notas.txt", "portada.jpg"}},
      // Four and more digits: 1000.mp3 is numbered like the rest.
      {{"0999.mp3", "1000.mp3"}, 4, 2, {"0000.mp3", "0001.mp3"}},
  };
  for (const Case& c : cases) {
    TestFolder dir;
    for (const std::string& n : c.antes) dir.Write(n, {'m'});
    EXPECT_EQ(RenumerarMp3(dir.Path(), c.digitos), c.cuenta) << c.antes.front();
    EXPECT_EQ(Nombres(dir.Path()), c.despues) << c.antes.front();
  }
}

TEST(RenumerarMp3, ARefusedRenameLeavesTheFile) {
  TestFolder dir;
  std::filesystem::create_directories(dir.File("00000000.mp3"));  // a folder holds the name
  dir.Write("00000004.mp3", {'m'});
  EXPECT_EQ(RenumerarMp3(dir.Path(), 8), 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("00000004.mp3")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("00000000.mp3")));
}

TEST(NumeroRelleno, PadsToTheDigits) {
  EXPECT_EQ(NumeroRelleno(5, 8), "00000005");
  EXPECT_EQ(NumeroRelleno(1000, 3), "1000");
}

}  // namespace
}  // namespace audio
