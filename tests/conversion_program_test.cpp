// Runs the built vorandel through whole conversions in test mode, where
// every fragment is printed as it is spoken aloud (here into ALSA's null
// device).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "converter/fragmenter.h"
#include "converter/text_lines.h"

namespace fs = std::filesystem;

namespace {

const std::string kBanner =
    "Vorandel 1.03f\r\nTesti in voce: libri parlati in MP3 per chi legge con le orecchie\r\n\r\n";

class ConversionProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("conversion_program_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "home");
    // Test mode speaks with the real speech library.
    Write("home/vorandel.ini", "VB=0\r\nVOXDLL=" + std::string(ORB_BIN_DIR) + "/libvox.so\r\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    return (dir_ / name).string();
  }

  // Runs vorandel in the test folder; stdout is collected. When
  // `interrupt_after` is set, the child gets SIGINT once that many bytes
  // have been read (it is then blocked writing into the full pipe).
  std::string Vorandel(const std::vector<std::string>& args, int* status, size_t interrupt_after = 0) {
    int fds[2];
    if (::pipe(fds) != 0) return "";
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::close(fds[0]);
      if (::chdir(dir_.c_str()) != 0) _exit(126);
      ::setenv("VORANDEL_HOME", (dir_ / "home").c_str(), 1);
      ::setenv("VOX_ALSA_DEVICE", "null", 1);
      const std::string program = std::string(ORB_BIN_DIR) + "/vorandel";
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      _exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    bool interrupted = false;
    while (true) {
      if (interrupt_after > 0 && !interrupted && out.size() >= interrupt_after) {
        ::usleep(100'000);  // let it fill the pipe and block
        ::kill(pid, SIGINT);
        interrupted = true;
      }
      n = ::read(fds[0], buffer, interrupt_after > 0 && !interrupted ? 1 : sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    ::waitpid(pid, status, 0);
    return out;
  }

  fs::path dir_;
};

// Lines longer than 1K: with fragments of 1K each line is one fragment.
std::string LongSentences(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += "Frase " + std::to_string(i);
    for (int w = 0; w < 150; ++w) text += " parola";
    text += ".\r\n";
  }
  return text;
}

std::string Sentences(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "Frase numero " + std::to_string(i) + " del testo.\r\n";
  return text;
}

TEST_F(ConversionProgramTest, ThreeFileJobSpeaksEveryFragmentInOrder) {
  Write("cap1.txt", "Primo capitolo.\r\n");
  Write("cap2.txt", LongSentences(25));     // 25 fragments
  Write("cap3.TXT", "citt\x85 finale.\r\n");  // a DOS text
  Write("lista.lst", "cap2\r\ncap3\r\n");
  int status = 0;
  const std::string out = Vorandel({"/TEST", "/F=1", "/G=10", "/VB=1", "cap1", "@lista"}, &status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(out.rfind(kBanner, 0), 0u);
  EXPECT_EQ(out.find("ERRORE"), std::string::npos) << out;
  const size_t a = out.find(": " + (dir_ / "cap1.txt").string() + "\r\ncap1 1.\r\n\r\nprimo capitolo.\r\n");
  const size_t b = out.find(": " + (dir_ / "cap2.txt").string() + "\r\ncap2 1.\r\n\r\nfrase 1 parola");
  const size_t b25 = out.find("cap2 25.\r\n\r\n");
  const size_t c = out.find(": " + (dir_ / "cap3.TXT").string() + "\r\ncap3 1.\r\n\r\ncitt\xC3\xA0 finale.\r\n");
  const size_t end = out.rfind("100% ");
  ASSERT_NE(a, std::string::npos) << out;
  EXPECT_LT(a, b);
  EXPECT_LT(b, b25);
  EXPECT_EQ(out.find("cap2 26."), std::string::npos);
  EXPECT_LT(b25, c);
  EXPECT_LT(c, end);
  EXPECT_NE(out.find(": Conversione terminata correttamente\r\n", end), std::string::npos);
  // Test mode writes nothing: no folders, no restore file.
  EXPECT_FALSE(fs::exists(dir_ / "cap2"));
  EXPECT_FALSE(fs::exists(dir_ / "cap201"));
  EXPECT_FALSE(fs::exists(dir_ / "home/vorandel.dat"));
}

// A run resumed with /R at the restore point left after any fragment
// speaks exactly what the uninterrupted run spoke from there on.
TEST_F(ConversionProgramTest, ResumedRunRepeatsTheRestOfTheUninterruptedWalk) {
  std::string text = Sentences(300);
  text += "Una riga molto lunga " + std::string(1500, 'x') + " che continua, senza finire mai";
  for (int i = 0; i < 300; ++i) text += " parola";
  text += "\r\n";
  const std::string path = Write("libro.txt", text);
  Write("altro.txt", "Secondo libro.\r\n");
  int status = 0;
  const std::string full = Vorandel({"/TEST", "/F=1", "libro", "altro"}, &status);
  ASSERT_EQ(full.find("ERRORE"), std::string::npos) << full;

  const auto lines = converter::SplitLines(text);
  converter::FragmenterOptions options;
  options.fragment_size = 1024;
  options.base_name = "libro";
  converter::Fragmenter fragmenter(lines, options);
  std::vector<converter::Fragment> fragments;
  converter::Fragment f;
  while (fragmenter.Next(f)) fragments.push_back(f);
  ASSERT_GT(fragments.size(), 5u);

  for (size_t k : {size_t{1}, size_t{4}, fragments.size() - 1}) {
    const converter::Fragment& done = fragments[k - 1];
    Write("home/vorandel.dat", "ATTENZIONE!!! Non modificare questo file.\r\n" + (dir_ / "").string() +
                                   "::1024::0\r\n" + path + "::" + std::to_string(done.next_offset) +
                                   "::" + std::to_string(done.number + 1) + "\r\n" +
                                   (dir_ / "altro.txt").string() + "\r\n");
    const std::string resumed = Vorandel({"/TEST", "/R"}, &status);
    const std::string first = "libro " + std::to_string(done.number + 1) + ".\r\n\r\n";
    ASSERT_NE(resumed.find(first), std::string::npos) << resumed;
    ASSERT_NE(full.find(first), std::string::npos);
    EXPECT_EQ(resumed.substr(resumed.find(first)), full.substr(full.find(first))) << "after fragment " << k;
  }
}

TEST_F(ConversionProgramTest, InterruptionPrintsTheMessageAndEndsTheRun) {
  Write("grande.txt", Sentences(40000));  // far more output than a pipe holds
  int status = 0;
  const std::string out = Vorandel({"/TEST", "grande"}, &status, 1);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  const std::string message = "\r\n\b** Interrotto dall'utente **";
  ASSERT_GE(out.size(), message.size());
  EXPECT_EQ(out.substr(out.size() - message.size()), message);
  EXPECT_EQ(out.find("Conversione terminata"), std::string::npos);
}

}  // namespace
