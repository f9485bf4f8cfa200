// Runs the built vorandel as a user would, from a folder of its own with
// its own program folder (VORANDEL_HOME).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every run's output starts with this banner, CR LF line ends included, so each test compares the
// whole output against the banner plus the expected message.
const std::string kBanner =
    "Vorandel 1.03f\r\nTesti in voce: libri parlati in MP3 per chi legge con le orecchie\r\n\r\n";

// out holds stdout and stderr together; status stays -1 when popen fails or the process does not
// end with a normal exit.
struct RunResult {
  std::string out;
  int status = -1;
};

// Wraps the text in single quotes for the shell, and turns each embedded quote into close, escaped
// quote, reopen: it's becomes 'it'\''s', so any argument reaches the program as one word.
std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class VorandelTest : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test name, so concurrent runs and separate tests
  // never share files; remove_all first clears what an aborted earlier run left; "home" is the
  // VORANDEL_HOME that holds vorandel.ini and vorandel.dat.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vorandel_program_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "home");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes in binary so CR LF pairs and NUL bytes reach the file unchanged, and returns the
  // absolute path so a test can pass it as an argument and match it in the program's messages.
  std::string Write(const std::string& name, const std::string& content) {
    fs::path p = dir_ / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // An absent file reads as an empty string.
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The command starts with cd into the test folder, so relative names such as "a" or libvox.so
  // resolve there.
  RunResult Vorandel(const std::vector<std::string>& args) {
    // Without a display, message windows fall back to the console; test mode
  // speaks into ALSA's null device.
    std::string command = "cd " + Quoted(dir_.string()) +
                          " && env -u DISPLAY -u WAYLAND_DISPLAY VOX_ALSA_DEVICE=null VORANDEL_HOME=" +
                          Quoted((dir_ / "home").string()) + " " +
                          Quoted(std::string(ORB_BIN_DIR) + "/vorandel");
    for (const std::string& a : args) command += " " + Quoted(a);
    RunResult run;
    // 2>&1 merges stderr into the pipe, so error messages land in run.out as well.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    // When popen fails the result keeps status -1 and empty output.
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = ::pclose(pipe);
    // A run ended by a signal reports -1 rather than an exit code.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  fs::path dir_;
};

// Both the bare call and /? end with status 0; only the text after the banner differs.
TEST_F(VorandelTest, NoArgumentAndUsage) {
  RunResult run = Vorandel({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            kBanner + "Digitare VORANDEL /? per visualizzare la sintassi del comando\r\n");
  run = Vorandel({"/?"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            kBanner +
                "Formato del comando: VORANDEL [opzioni] file[.TXT]|@file[.LST] [file [...]]\r\n"
                "Opzioni ammesse:\r\n"
                "/D=dir     cartella di destinazione delle sottocartelle per i file MP3\r\n"
                "/T=A|D|W   tipo testi Dos o Windows\r\n"
                "/G=N|n     numero massimo di file per gruppo (n=5=50)\r\n"
                "/F=n       dimensione in K dei frammenti\r\n"
                "/RF=testo  testo riga frammentazione manuale\r\n"
                "/NF=testo  stringa da anteporre al nome del file\r\n"
                "/TI=S|N    impostazione dei titoli nei frammenti\r\n"
                "/L=id      lingua (id=IT,UK,FR,SP,DE,PB,US)\r\n"
                "/V=n       voce (n=0-8)\r\n"
                "/VE=n      velocita' di sintesi (n=70-1297)\r\n"
                "/TO=n      tonalita' di sintesi (n=70-422)\r\n"
                "/VO=n      volume (n=1-100)\r\n"
                "/PT=n      pausa di silenzio in testa al file MP3 (n=0-5000)\r\n"
                "/PC=n      pausa di silenzio in coda al file MP3 (n=0-5000)\r\n"
                "/SA=8|11   sampling rate di uscita sintesi\r\n"
                "/RS=S|N|n  resampling del flusso MP3 (n=8,11,12,16,22,32,44,48)\r\n"
                "/BR=n      bitrate compressione MP3 (8,16,32,48,64,96,128)\r\n"
                "/I3=S|N    accoda ID3Tag V1\r\n"
                "/P=0|1     priorita' del processo (0-bassa, 1=normale)\r\n"
                "/VB=n      livello di verbosita' (0-3)\r\n"
                "/CC=S|N    conferma cancellazione\r\n"
                "/AF=S|N    avvisi in finestra\r\n"
                "/TEST      non genera i file ma vocalizza\r\n"
                "/R         riprende l'ultima conversione interrotta\r\n"
                "Comando per l'impostazione della sintesi VOX:\r\n"
                "VORANDEL /VOXSETUP=file|dir\r\n");
}

// Each bad input ends with status 0 and prints exactly one "* ERRORE: " line after the banner; a
// placeholder libvox.so sits in the working folder, and the ini sets L=IT.
TEST_F(VorandelTest, BadOptionsAreReportedOnceWithStatusZero) {
  Write("home/vorandel.ini", "L=IT\n");
  Write("libvox.so", "x");
  // /VE=69 is one below the 70 lower bound shown in the usage text; /R fails here because home
  // holds no vorandel.dat.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"/XYZ=1", "a"}, "Parametro non valido /XYZ=1"},
      {{"/VE=69", "a"}, "Parametro non valido /VE=69"},
      {{"/G=SI", "a"}, "Parametro non valido /G=SI"},
      {{"/TEST"}, "Nessun file di testo specificato nella riga comandi"},
      {{"/VOXSETUP="}, "Parametro non valido /VOXSETUP="},
      {{"/R", "a"}, "Il file di ripristino non esiste"},
      {{"/TEST", "manca"}, "Impossibile trovare il file \"manca\" (codice 2)"},
  };
  for (const auto& [args, message] : cases) {
    RunResult run = Vorandel(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kBanner + "* ERRORE: " + message + "\r\n");
  }
  // With no display, AF=SI's window warnings fall back to the console, so the message is the same
  // text as before.
  Write("home/vorandel.ini", "AF=SI\n");
  EXPECT_EQ(Vorandel({"/L=XX", "a"}).out, kBanner + "* ERRORE: Parametro non valido /L=XX\r\n");
  Write("home/vorandel.ini", "L=IT\n\n" + std::string("\x7F\x45LF\0\0\x01\xC3\x28", 10) + "\n");
  EXPECT_EQ(Vorandel({"a"}).out, kBanner + "* ERRORE: Errore nel file di configurazione, riga 3\r\n");
}

// The option is matched in lower case too; only the VOXDLL line is replaced, with the comment, the
// L line and the CR LF ends kept.
TEST_F(VorandelTest, SetupOnAFolderAndOnAFile) {
  std::string library = Write("Voci/libvox.so", "x");
  std::string other = Write("Voci/Altra.so", "x");
  Write("home/vorandel.ini", "; mie impostazioni\r\nVOXDLL=/vecchia.so\r\nL=UK\r\n");
  RunResult run = Vorandel({"/voxsetup=" + (dir_ / "Voci").string()});
  EXPECT_EQ(run.out, kBanner + "Aggiornato il file VORANDEL.INI\r\n");
  EXPECT_EQ(Read("home/vorandel.ini"),
            "; mie impostazioni\r\nVOXDLL=" + library + "\r\nL=UK\r\n");
  // Given a file rather than a folder, that file's path goes into VOXDLL as written.
  run = Vorandel({"/VOXSETUP=" + other});
  EXPECT_EQ(Read("home/vorandel.ini"), "; mie impostazioni\r\nVOXDLL=" + other + "\r\nL=UK\r\n");
  // A folder written with a trailing separator is taken as the file itself.
  run = Vorandel({"/VOXSETUP=" + (dir_ / "Voci").string() + "/"});
  EXPECT_EQ(run.out, kBanner + "* ERRORE: Impossibile trovare il file \"" +
                         (dir_ / "Voci").string() + "/\" (codice 21)\r\n");
  // A failed setup leaves the ini exactly as the previous run wrote it.
  EXPECT_EQ(Read("home/vorandel.ini"), "; mie impostazioni\r\nVOXDLL=" + other + "\r\nL=UK\r\n");
}

// cap1 is named directly and again through the @ list, so the saved job lists it twice.
TEST_F(VorandelTest, NewConversionFromAbsolutePathsSavesTheRestoreFile) {
  std::string cap1 = Write("testi/cap1.txt", "Uno.");
  std::string list = Write("testi/elenco.lst", cap1 + "\n");
  Write("libvox.so", "x");
  Write("home/vorandel.ini", "G=NO\n");
  RunResult run = Vorandel({"/D=" + (dir_ / "uscita").string(), "/G=5", cap1, "@" + list});
  // The job is saved before the speech library is loaded, so even a library
  // that cannot be loaded leaves a job to resume.
  EXPECT_NE(run.out.find("* ERRORE: Impossibile caricare la libreria " + (dir_ / "libvox.so").string()),
            std::string::npos)
      << run.out;
  // The /D folder is saved with a trailing separator, and /G=5 from the command line overrides
  // G=NO in the ini, showing as the last field.
  EXPECT_EQ(Read("home/vorandel.dat"), "ATTENZIONE!!! Non modificare questo file.\r\n" +
                                           (dir_ / "uscita").string() + "/::16384::5\r\n" +
                                           cap1 + "\r\n" + cap1 + "\r\n");
}

// The restore file names an output folder and two texts; /TEST speaks them through the real
// library instead of writing MP3 files.
TEST_F(VorandelTest, ResumeWithABarePathStartsThatFileFromTheBeginning) {
  std::string cap1 = Write("testi/cap1.txt", "Uno.");
  std::string cap2 = Write("testi/cap2.txt", "Due.");
  // Test mode speaks with the real speech library.
  Write("home/vorandel.ini", "VB=1\nVOXDLL=" + std::string(ORB_BIN_DIR) + "/libvox.so\n");
  Write("home/vorandel.dat", "ATTENZIONE!!! Non modificare questo file.\r\n/libri/::16384::0\r\n" +
                                 cap1 + "\r\n" + cap2 + "\r\n");
  RunResult run = Vorandel({"/TEST", "/R"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.find("ERRORE"), std::string::npos) << run.out;
  // The spoken words are sought in lower case; searching for the second from the first match's
  // position checks that cap2 came after cap1.
  const size_t first = run.out.find("uno.");
  EXPECT_NE(first, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("due.", first), std::string::npos) << run.out;
}

}  // namespace
