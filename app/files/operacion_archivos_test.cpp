/*
 * Runs OperacionArchivos on real folders with scripted answers, a joining waiter and a progress
 * recorder, checking where copies and moves land, merging, masks, the single replace or delete
 * question, refusals that change nothing, trash or deletion for good per volume, and that a
 * failure midway keeps old and source files whole.
 */
#include "app/files/operacion_archivos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/files/test_folder.h"
#include "platform/file_size_limit.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Answers boxes from a script (Yes or OK when it runs out) and keeps them.
class ScriptedDialogs : public Dialogs {
 public:
  Answer Ask(const Question& question) override {
    asked.push_back(question);
    // With the script used up, an error box gets OK and a question Yes, so the operation goes on;
    // tests count asked to see what was shown.
    if (answers.empty()) return question.buttons == Buttons::kOk ? Answer::kOk : Answer::kYes;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Always cancelled; these tests never ask for text.
  int DialogoEntrada(const std::string&, const std::string&, std::string&) override { return kEntradaCancelada; }

  std::deque<Answer> answers;
  std::vector<Question> asked;
};

class CountingProgress : public FileProgress {
 public:
  void Begin(const std::string& action) override { actions.push_back(action); }
  // Keeps only the last count; as done rises from 1 across the operation, it ends as the total
  // number of steps.
  void Step(const std::string&, int done) override { steps = done; }
  void End() override { ++ended; }

  std::vector<std::string> actions;
  int steps = 0;
  int ended = 0;
};

class OperacionArchivosTest : public ::testing::Test {
 protected:
  bool Run(int operation, const std::string& source, const std::string& destination) {
    return OperacionArchivos({dialogs_, waiter_, progress_}, operation, source, destination);
  }
  void ExpectOneError(const std::string& text) {
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0].caption, "Operaciones con archivos");
    EXPECT_EQ(dialogs_.asked[0].icon, Icon::kError);
    EXPECT_EQ(dialogs_.asked[0].text, text);
  }

  TestFolder t_;
  ScriptedDialogs dialogs_;
  JoiningWaiter waiter_;
  CountingProgress progress_;
};

TEST_F(OperacionArchivosTest, FolderMovedToMissingDestinationLandsInsideUnderItsOwnName) {
  t_.Write("origen/libro/01.mp3", "uno");
  t_.Write("origen/libro/parte/02.mp3", "dos");

  // The trailing slash is dropped and "destino/nuevo" is made with its parent, so the folder lands
  // as destino/nuevo/libro; nothing existed there, so no question.
  EXPECT_TRUE(Run(kMover, t_ / "origen/libro/", t_ / "destino/nuevo"));
  EXPECT_EQ(t_.Read("destino/nuevo/libro/01.mp3"), "uno");
  EXPECT_EQ(t_.Read("destino/nuevo/libro/parte/02.mp3"), "dos");
  EXPECT_FALSE(t_.Has("origen/libro"));
  EXPECT_TRUE(dialogs_.asked.empty());
  EXPECT_EQ(progress_.actions, std::vector<std::string>{"Moviendo"});
  EXPECT_EQ(progress_.ended, 1);
}

TEST_F(OperacionArchivosTest, CopiesMasksFilesAndFoldersGivenTogether) {
  for (const char* name : {"origen/a.mp3", "origen/B.Mp3", "origen/c.wav", "origen/notas.txt", "otra/libro/x.mp3"})
    t_.Write(name, name);
  fs::create_directory_symlink("..", t_ / "otra/libro/arriba");  // copied as a link, not walked

  // Three sources joined by zero characters, the last one trailing; "*.MP3" picks up a.mp3 and
  // B.Mp3 but not c.wav.
  const std::string sources = t_ / "origen/*.MP3" + '\0' + t_ / "origen/notas.txt" + '\0' + t_ / "otra/libro" + '\0';
  EXPECT_TRUE(Run(kCopiar, sources, t_ / "destino"));
  for (const char* name : {"a.mp3", "B.Mp3", "notas.txt", "libro/x.mp3"}) EXPECT_TRUE(t_.Has("destino/"s + name)) << name;
  EXPECT_FALSE(t_.Has("destino/c.wav"));
  EXPECT_EQ(fs::read_symlink(t_ / "destino/libro/arriba"), "..");
  EXPECT_EQ(t_.Read("origen/a.mp3"), "origen/a.mp3");
  EXPECT_EQ(progress_.steps, 5);
}

TEST_F(OperacionArchivosTest, FolderMovedOntoAnExistingOneIsMergedIntoIt) {
  t_.Write("origen/libro/01.mp3", "nuevo 1");
  t_.Write("origen/libro/parte/02.mp3", "nuevo 2");
  t_.Write("destino/libro/01.mp3", "viejo 1");
  t_.Write("destino/libro/parte/03.mp3", "viejo 3");

  // libro already exists in destino, so one question is asked and the empty script says Yes; the
  // folders merge, new files replacing old and 03.mp3 surviving.
  EXPECT_TRUE(Run(kMover, t_ / "origen/libro", t_ / "destino"));
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_EQ(dialogs_.asked[0].text, "Ya existe «libro» en «" + t_ / "destino" + "». ¿Desea reemplazarlo?");
  EXPECT_EQ(t_.Read("destino/libro/01.mp3"), "nuevo 1");
  EXPECT_EQ(t_.Read("destino/libro/parte/02.mp3"), "nuevo 2");
  EXPECT_EQ(t_.Read("destino/libro/parte/03.mp3"), "viejo 3");
  EXPECT_FALSE(t_.Has("origen/libro"));
}

TEST_F(OperacionArchivosTest, AnOperationNumberOtherThanMoveOrDeleteCopies) {
  t_.Write("origen/a.mp3", "a");
  EXPECT_TRUE(Run(7, t_ / "origen/a.mp3", t_ / "destino"));
  EXPECT_EQ(t_.Read("origen/a.mp3"), "a");
  EXPECT_EQ(t_.Read("destino/a.mp3"), "a");
}

TEST_F(OperacionArchivosTest, ReplacingIsAskedOnceUnlessTheSourceStartsWithADash) {
  struct Case {
    const char* prefix;
    Answer answer;
    bool done;
    size_t questions;
  };
  // No gives false and nothing replaced; Yes gives done; a leading "-" asks nothing and is done
  // even though the script holds No.
  for (const Case& c : {Case{"", Answer::kNo, false, 1}, Case{"", Answer::kYes, true, 1}, Case{"-", Answer::kNo, true, 0}}) {
    SCOPED_TRACE(std::string("prefix '") + c.prefix + "' answer " + std::to_string(int(c.answer)));
    // Rewritten each round so every case starts from the two old files in destino.
    t_.Write("origen/a.mp3", "nuevo a");
    t_.Write("origen/b.mp3", "nuevo b");
    t_.Write("destino/a.mp3", "viejo a");
    t_.Write("destino/b.mp3", "viejo b");
    dialogs_.asked.clear();
    dialogs_.answers = {c.answer};

    // One question and one answer cover both files, so checking b.mp3 alone is enough.
    EXPECT_EQ(Run(kCopiar, c.prefix + t_ / "origen/*.mp3", t_ / "destino"), c.done);
    ASSERT_EQ(dialogs_.asked.size(), c.questions);
    if (c.questions) {
      EXPECT_EQ(dialogs_.asked[0].text,
                "Ya existen 2 elementos con el mismo nombre en «" + t_ / "destino" + "». ¿Desea reemplazarlos?");
      EXPECT_EQ(dialogs_.asked[0].buttons, Buttons::kYesNo);
    }
    EXPECT_EQ(t_.Read("destino/b.mp3"), c.done ? "nuevo b" : "viejo b");
  }
}

TEST_F(OperacionArchivosTest, RefusedOperationsSayWhyAndChangeNothing) {
  t_.Write("origen/libro/parte/01.mp3", "uno");
  const std::string libro = t_ / "origen/libro";
  struct Case {
    int operation;
    std::string source, destination, text;
  };
  // In order: a relative destination, an empty one, a missing source, a destination inside the
  // source, and a file copied into its own folder.
  const Case cases[] = {
      {kCopiar, libro, "libros/nuevos", "No se ha especificado destino"},
      {kMover, libro, "", "No se ha especificado destino"},
      {kCopiar, t_ / "origen/nada.txt", t_ / "destino",
       "No se puede copiar «" + t_ / "origen/nada.txt" + "»: no se encuentra el archivo o la carpeta."},
      {kMover, libro, libro + "/parte",
       "No se puede mover «" + libro + "»: la carpeta de destino está dentro de la carpeta de origen."},
      {kCopiar, libro + "/parte/01.mp3", libro + "/parte",
       "No se puede copiar «" + libro + "/parte/01.mp3»: el origen y el destino son el mismo."},
      {kEliminar, t_ / "origen/nada.txt", "", 
       "No se puede eliminar «" + t_ / "origen/nada.txt" + "»: no se encuentra el archivo o la carpeta."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs_.asked.clear();
    EXPECT_FALSE(Run(c.operation, c.source, c.destination));
    ExpectOneError(c.text);
    EXPECT_EQ(t_.Read("origen/libro/parte/01.mp3"), "uno");
    // libro keeps its two entries, "parte" and "01.mp3", after each refusal.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(libro), {}), 2);
  }
  // Every refusal comes before Perform, so none creates the destination or opens the progress
  // window.
  EXPECT_FALSE(t_.Has("destino"));
  EXPECT_TRUE(progress_.actions.empty());
}

// Fixed volumes keep deleted entries in the Trash; a USB stick gets its
// space back. The volumes come from a mount table of the test's own.
TEST_F(OperacionArchivosTest, DeleteUsesTheTrashOnFixedVolumesAndDeletesForGoodOnSticks) {
  fs::create_directories(t_ / "sys/dev/block");
  fs::create_symlink("../../devices/pci0000:00/usb1/1-1/host6/block/sdb/sdb1", t_ / "sys/dev/block/8:17");
  // The mount table and device link put the test's "stick" folder on a usb-backed vfat volume, the
  // rest on ext4.
  std::ofstream(t_ / "mountinfo") << "22 1 254:2 / / rw - ext4 /dev/vda rw\n"
                                  << "30 22 8:17 / " << t_ / "stick" << " rw - vfat /dev/sdb1 rw\n";
  setenv("ORBALINE_MOUNTINFO", (t_ / "mountinfo").c_str(), 1);
  setenv("ORBALINE_SYSFS", (t_ / "sys").c_str(), 1);
  // The Trash lives under the data home, so deleted files are looked for in datos/Trash/files.
  setenv("XDG_DATA_HOME", (t_ / "datos").c_str(), 1);
  t_.Write("docs/carta.txt", "carta");
  t_.Write("stick/libro/01.mp3", "uno");
  t_.Write("stick/libro/02.mp3", "dos");

  // One answer per run: No refuses the first delete, the two Yes answers let the next two go on.
  dialogs_.answers = {Answer::kNo, Answer::kYes, Answer::kYes};
  EXPECT_FALSE(Run(kEliminar, t_ / "docs/carta.txt", ""));
  EXPECT_TRUE(t_.Has("docs/carta.txt"));
  EXPECT_TRUE(Run(kEliminar, t_ / "docs/carta.txt", ""));
  EXPECT_EQ(t_.Read("datos/Trash/files/carta.txt"), "carta");
  // Both mask matches sit on the stick, so they are deleted for good and the Trash still holds
  // only carta.txt.
  EXPECT_TRUE(Run(kEliminar, t_ / "stick/libro/*.mp3", ""));
  EXPECT_FALSE(t_.Has("stick/libro/01.mp3"));
  EXPECT_FALSE(t_.Has("datos/Trash/files/01.mp3"));
  EXPECT_EQ(std::distance(fs::directory_iterator(t_ / "datos/Trash/files"), {}), 1);

  ASSERT_EQ(dialogs_.asked.size(), 3u);
  EXPECT_EQ(dialogs_.asked[1].text, "¿Desea enviar «" + t_ / "docs/carta.txt" + "» a la papelera?");
  // Two items on the stick get the plural, for-good wording.
  EXPECT_EQ(dialogs_.asked[2].text, "¿Desea eliminar definitivamente estos 2 elementos?");
  // Unset so the variables do not carry into later tests.
  unsetenv("ORBALINE_MOUNTINFO");
  unsetenv("ORBALINE_SYSFS");
  unsetenv("XDG_DATA_HOME");
}

// A full destination (the file-size limit, in a child process since it
// stays for the process): the error names the file and the old one is whole.
TEST_F(OperacionArchivosTest, FullDestinationKeepsTheOldFileWholeAndLeavesNoHalfFile) {
  t_.Write("origen/libro/01.mp3", "corto");
  // 64 KiB is above the 16 KiB limit set in the child, so this file cannot be written whole while
  // 01.mp3 can.
  t_.Write("origen/libro/02.mp3", std::string(64 * 1024, 'x'));
  t_.Write("destino/libro/02.mp3", "el viejo");
  // The leading "-" skips the replace question, so the only box is the error, printed to stderr
  // for the pattern; two entries in destino/libro means 01.mp3 and the old 02.mp3 with no partial
  // file; exit 1 means the limit could not be set, 2 a wrong outcome.
  EXPECT_EXIT(
      {
        if (platform::LimitFileSize(16 * 1024) != 0) std::exit(1);
        const bool done = Run(kCopiar, "-" + t_ / "origen/libro", t_ / "destino");
        std::fputs(dialogs_.asked.empty() ? "" : dialogs_.asked.back().text.c_str(), stderr);
        const bool whole = t_.Read("destino/libro/02.mp3") == "el viejo" &&
                           std::distance(fs::directory_iterator(t_ / "destino/libro"), {}) == 2;
        std::exit(!done && whole ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "No se puede copiar «.*/destino/libro/02.mp3»: no queda espacio en el disco\\.");
}

// Across volumes a move is a copy, and the source goes only once the copy is
// complete. /dev/shm is another volume on these machines.
TEST_F(OperacionArchivosTest, MoveAcrossVolumesRemovesTheSourceOnlyAfterACompleteCopy) {
  struct stat shm, tmp;
  // Skipped unless /dev/shm exists, is writable and lies on another device than the test folder,
  // since only then is the move a copy across volumes.
  if (stat("/dev/shm", &shm) != 0 || stat(t_.Path().c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev ||
      access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no writable /dev/shm on another volume";
  TestFolder other("/dev/shm");
  other.Write("libro/01.mp3", "corto");
  other.Write("libro/02.mp3", std::string(64 * 1024, 'x'));

  // In the child the copy stops at 02.mp3, so both source files must stay and no 02.mp3 may reach
  // the destination.
  EXPECT_EXIT(
      {
        if (platform::LimitFileSize(16 * 1024) != 0) std::exit(1);
        const bool done = Run(kMover, other / "libro", t_ / "destino");
        const bool kept = other.Read("libro/01.mp3") == "corto" && other.Read("libro/02.mp3").size() == 64 * 1024;
        std::exit(!done && kept && !t_.Has("destino/libro/02.mp3") ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
  // Outside the child there is no limit and the move completes; if the child left destino/libro
  // behind, the empty script answers Yes to the replace question, and the source goes.
  EXPECT_TRUE(Run(kMover, other / "libro", t_ / "destino"));
  EXPECT_EQ(t_.Read("destino/libro/02.mp3").size(), 64u * 1024);
  EXPECT_FALSE(other.Has("libro"));
}

}  // namespace
}  // namespace app
