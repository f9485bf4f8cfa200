// The file viewer without a display: the list's keys, conversions on the
// way, the editor's keys and menu, saves, the summary, and help mode; and
// from the main window, the viewer and clean-up commands with their cues.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QPushButton>
#include <QtTest/QTest>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/core/background_wait.h"
#include "app/dialogs/a11y_check.h"
#include "app/dispatch/test_doubles.h"
#include "app/window/buscar_dialogos.h"
#include "app/window/main_window.h"
#include "app/window/ventana_visor.h"
#include "app/window/window_test_environment.h"

// LeakSanitizer reads this hook for suppression rules, so leaks reported inside libfontconfig do
// not fail the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Binary mode returns CR bytes and bytes above 0x7F untouched; a missing file opens a failed
// stream and yields an empty string.
std::string Leer(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Creates or truncates the file; binary mode writes "\r\n" exactly as given rather than
// translating line ends.
void Escribir(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every box with its title, answered from a list (then the default).
class Cuadros : public Dialogs {
 public:
  // Every question is recorded. OK-only boxes answer kOk without taking a scripted answer, so
  // error messages between questions don't shift the script. The others take the front of
  // `respuestas` in order, then fall back to the question's own default once it runs dry.
  Answer Ask(const Question& q) override {
    vistos.push_back(q);
    if (q.buttons == Buttons::kOk) return Answer::kOk;
    if (respuestas.empty()) return q.default_answer;
    const Answer a = respuestas.front();
    respuestas.erase(respuestas.begin());
    return a;
  }
  // Every input dialog is cancelled, so no test can depend on typed input from this double.
  int DialogoEntrada(const std::string&, const std::string&, std::string&) override { return kEntradaCancelada; }
  // The texts of every box shown so far, in the order asked, for ElementsAre and back() checks.
  std::vector<std::string> Textos() const {
    std::vector<std::string> t;
    for (const Question& q : vistos) t.push_back(q.text);
    return t;
  }
  std::vector<Answer> respuestas;
  std::vector<Question> vistos;
};

class Sonidos : public RecordingCues {
 public:
  // Tones are also passed to the base recorder; the log keeps the pitch truncated to an int, so
  // 880.0 Hz logs as "tone 880".
  void Tone(audio::CueKind kind, int forma, double hz) override {
    RecordingCues::Tone(kind, forma, hz);
    log.push_back("tone " + std::to_string(static_cast<int>(hz)));
  }
  // These three only append to the log and do not reach the base recorder, so `log` is the single
  // place they can be checked.
  void Beep(audio::CueKind) override { log.push_back("beep"); }
  void Affirmative() override { log.push_back("affirmative"); }
  void Negative() override { log.push_back("negative"); }
  std::vector<std::string> log;
};

class VisorTest : public testing::Test {
 protected:
  // Each test gets its own folder named after the test and the process id, removed first in case
  // an earlier run left it. The help text and settings file are written where the viewer and the
  // program layout look for them.
  void SetUp() override {
    test_app::EnsureApplication();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(testing::TempDir()) / ("visor_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(root_);
    for (const char* f : {"prog/ayuda", "origen"}) fs::create_directories(root_ / f);
    Escribir(root_ / "prog/ayuda/orbaline.txt", "Ayuda de las teclas.\r\n");
    Escribir(root_ / "prog/orbaline.ini", "[Opciones]\r\nSonDef=1\r\n");
    servicios_.dialogs = &cuadros_;
    servicios_.cues = &sonidos_;
    servicios_.waiter = &waiter_;
    servicios_.ajustes = &ajustes_;
    servicios_.layout = ProgramLayout::For((root_ / "prog").string() + "/");
  }
  // The viewer is destroyed before its files are removed; the error_code overload keeps a failed
  // clean-up from throwing out of TearDown.
  void TearDown() override {
    visor_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // The backup folder is not created here, so a save there must create it. `actualizar` only
  // counts calls, so a test can tell whether the main window was asked to reload its settings.
  // show() rather than exec() leaves the test driving the window synchronously.
  VentanaVisor& Abrir(bool ayuda = false) {
    ContextoVisor c;
    c.servicios = &servicios_;
    c.origen = (root_ / "origen").string();
    c.titulo = "ORBALINE";
    c.ruta_ajustes = (root_ / "prog/orbaline.ini").string();
    c.carpeta_respaldo = (root_ / "respaldo").string();
    c.actualizar = [this] { ++actualizaciones_; };
    c.ayuda = ayuda;
    visor_ = std::make_unique<VentanaVisor>(std::move(c), nullptr);
    visor_->show();
    return *visor_;
  }
  // Matches either the object name or the visible text and returns the first such action found
  // among all of the viewer's children, or null.
  QAction* Accion(const char* nombre) {
    for (QAction* a : visor_->findChildren<QAction*>())
      if (a->objectName() == nombre || a->text() == nombre) return a;
    return nullptr;
  }
  // Selects `nombre` in the list and presses Enter there.
  void Intro(const char* nombre) {
    // The name must match exactly one line, so a failing lookup names the missing file instead of
    // pressing Enter on the wrong row.
    QListWidget* lista = visor_->Lista();
    const auto items = lista->findItems(nombre, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << nombre;
    lista->setCurrentItem(items.front());
    QTest::keyClick(lista, Qt::Key_Return);
  }
  QString Texto() const { return visor_->Editor()->toPlainText(); }
  // Sets the caret with no selection; positions count each line end as one character, because CRLF
  // pairs were folded to '\n' when loading.
  void Cursor(int pos) {
    QTextCursor c = visor_->Editor()->textCursor();
    c.setPosition(pos);
    visor_->Editor()->setTextCursor(c);
  }
  // Fills the next find or replace dialog and accepts it.
  void Responder(const QString& que, const QString& por = {}) {
    // A zero-delay timer fires only once the event loop runs, which happens inside the modal find
    // or replace dialog that the action opens. So this must be called before triggering the
    // action. The replacement field exists only on the replace dialog; it is null on the find
    // dialog.
    QTimer::singleShot(0, [que, por] {
      auto* d = qobject_cast<BuscarDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_THAT(a11y::UnnamedControls(d), IsEmpty());
      d->CampoTexto()->setText(que);
      if (d->CampoReemplazo()) d->CampoReemplazo()->setText(por);
      d->accept();
    });
  }

  fs::path root_;
  Cuadros cuadros_;
  Sonidos sonidos_;
  JoiningWaiter waiter_;
  Ajustes ajustes_;
  ServiciosTrabajo servicios_;
  std::unique_ptr<VentanaVisor> visor_;
  int actualizaciones_ = 0;
};

// The hidden file and the subfolder are left out, so two files remain, sorted, with the first row
// current. The editor opens on the help text with its CRLF folded to "\n".
TEST_F(VisorTest, OpensOnTheHelpTextWithTheSortedListAndTheEditorMenu) {
  Escribir(root_ / "origen/b.txt", "b");
  Escribir(root_ / "origen/a.txt", "a");
  Escribir(root_ / "origen/.oculto", "x");
  fs::create_directories(root_ / "origen/carpeta");
  VentanaVisor& v = Abrir();
  EXPECT_EQ(v.windowTitle(), "[Ver archivos de Origen] - ORBALINE");
  EXPECT_THAT(a11y::UnnamedControls(&v), IsEmpty());
  ASSERT_EQ(v.Lista()->count(), 2);
  EXPECT_EQ(v.Lista()->item(0)->text(), "a.txt");
  EXPECT_EQ(v.Lista()->currentRow(), 0);
  EXPECT_EQ(Texto(), "Ayuda de las teclas.\n");
  EXPECT_TRUE(v.Editor()->isReadOnly());
  // Read-only still keeps keyboard selection, so the caret can move and be spoken.
  EXPECT_TRUE(v.Editor()->textInteractionFlags() & Qt::TextSelectableByKeyboard);  // the caret stays
  EXPECT_FALSE(v.Editor()->document()->isModified());
  EXPECT_EQ(v.Editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);

  // Each menu entry must exist, carry this exact shortcut, and be enabled and visible outside help
  // mode.
  const std::vector<std::pair<const char*, const char*>> tabla = {
      {"Sólo Lectura", "Ctrl+L"},        {"Buscar", "Ctrl+B"},
      {"Buscar siguiente", "F3"},        {"Buscar anterior", "Shift+F3"},
      {"Reemplazar", "Ctrl+R"},          {"Ayuda formato texto", "Ctrl+Shift+F1"},
      {"Resumen.txt", "Ctrl+Shift+F2"},  {"orbaline.ini", "Ctrl+Shift+F3"},
      {"Guardar archivo", "Ctrl+G"},     {"Guardar párrafo en Resumen.txt", "Ctrl+Shift+R"},
      {"Imprimir Braille", "Ctrl+P"},
  };
  for (const auto& [nombre, tecla] : tabla) {
    QAction* a = Accion(nombre);
    ASSERT_NE(a, nullptr) << nombre;
    EXPECT_EQ(a->shortcut(), QKeySequence(tecla)) << nombre;
    EXPECT_TRUE(a->isEnabled() && a->isVisible()) << nombre;
  }
  EXPECT_TRUE(Accion("Sólo Lectura")->isChecked());
}

// In help mode the editing and Braille actions still exist but are both hidden and disabled, while
// finding stays available.
TEST_F(VisorTest, HelpModeHasNoEditingAndNoBraille) {
  VentanaVisor& v = Abrir(true);
  EXPECT_EQ(v.windowTitle(), "[Ayuda] - ORBALINE");
  for (const char* nombre :
       {"Sólo Lectura", "Reemplazar", "Guardar archivo", "Guardar párrafo en Resumen.txt", "Imprimir Braille"}) {
    ASSERT_NE(Accion(nombre), nullptr) << nombre;
    EXPECT_FALSE(Accion(nombre)->isEnabled() || Accion(nombre)->isVisible()) << nombre;
  }
  EXPECT_TRUE(Accion("Buscar")->isEnabled());
  EXPECT_THAT(a11y::UnnamedControls(&v), IsEmpty());
}

// Enter by kind: a binary file is refused, a text is shown as it is (NUL
// bytes and all), a DOS text is converted only when asked to.
TEST_F(VisorTest, EnterShowsEachKindItsWay) {
  std::string binario;
  // Since 7 and 256 share no factor, i*7%256 runs through all 256 byte values for i below 256,
  // then repeats them for the second half.
  for (int i = 0; i < 512; ++i) binario += static_cast<char>(i * 7 % 256);
  Escribir(root_ / "origen/imagen.bin", binario);
  // The explicit length of 19 keeps the embedded NUL; without it the constructor would stop at the
  // NUL. Loaded text: 8 chars, NUL at index 8, 8 more chars, then CRLF folded to one '\n', which
  // makes 18.
  Escribir(root_ / "origen/libro.txt", std::string("Un texto\0con NUL.\r\n", 19));
  std::string dos;
  // Forty lines of bytes above 0x7F, which the test later expects to read back as accented Spanish
  // once converted.
  for (int i = 0; i < 40; ++i) dos += "El ni\xA4o y el coraz\xA2n del cami\xA2n, \xA8qu\x82 ser\xA0?\r\n";
  Escribir(root_ / "origen/dos.txt", dos);
  VentanaVisor& v = Abrir();

  // The binary file is refused: the editor keeps the help text it had.
  Intro("imagen.bin");
  EXPECT_EQ(Texto(), "Ayuda de las teclas.\n");
  Intro("libro.txt");
  EXPECT_EQ(Texto().size(), 18);
  EXPECT_EQ(Texto()[8], QChar(0));
  EXPECT_EQ(v.RutaActual(), (root_ / "origen/libro.txt").string());

  // The first conversion question is answered No, so the raw bytes are shown; the second is
  // answered Yes, so the converted text is shown.
  cuadros_.respuestas = {Answer::kNo, Answer::kYes};
  Intro("dos.txt");
  EXPECT_TRUE(Texto().startsWith(QString::fromLatin1("El ni\xA4o")));  // the DOS bytes as they are
  Intro("dos.txt");
  EXPECT_TRUE(Texto().startsWith(QStringLiteral(u"El niño y el corazón del camión, ¿qué será?")));
  // The conversion works on a copy in the program's Temp folder, leaves no ".@" file behind, and
  // never touches the original in the origin.
  EXPECT_EQ(Leer(root_ / "prog/Temp/dos.txt"), dos);  // the copy stays in the work folder
  EXPECT_FALSE(fs::exists(root_ / "prog/Temp/dos.@"));
  EXPECT_EQ(Leer(root_ / "origen/dos.txt"), dos);
  EXPECT_TRUE(v.Editor()->isReadOnly());
  EXPECT_TRUE(v.Editor()->hasFocus() || !QApplication::focusWidget());
  EXPECT_THAT(cuadros_.Textos(), ElementsAre(kPreguntaConvertir, kPreguntaConvertir));
  EXPECT_EQ(cuadros_.vistos.at(0).caption, "ORBALINE");
  // The cues in order: negative for the binary file, then affirmative for libro.txt, for the raw
  // DOS view and for the converted one.
  EXPECT_THAT(sonidos_.log, ElementsAre("negative", "affirmative", "affirmative", "affirmative"));

  // The line stays listed after its file is deleted, so Enter on it reports an invalid origin.
  fs::remove(root_ / "origen/libro.txt");
  Intro("libro.txt");
  EXPECT_EQ(cuadros_.Textos().back(), kOrigenNoValido);
}

// A Word document is converted without a question, in the work folder.
TEST_F(VisorTest, AWordDocumentIsShownWithoutAQuestion) {
  // ORB_SHARED_DIR comes from the build; the test is skipped rather than failed when the corpus
  // file is not present.
  const fs::path doc = fs::path(ORB_SHARED_DIR) / "corpus/docs/doc/en-footnotes-endnotes.doc";
  if (!fs::exists(doc)) GTEST_SKIP() << "corpus file absent: " << doc;
  fs::copy_file(doc, root_ / "origen/notas.doc");
  VentanaVisor& v = Abrir();
  Intro("notas.doc");
  EXPECT_THAT(cuadros_.Textos(), IsEmpty());
  EXPECT_THAT(sonidos_.log, ElementsAre("affirmative"));
  EXPECT_TRUE(Texto().startsWith("Endnotes and footnotes test")) << Texto().toStdString();
  EXPECT_FALSE(Texto().contains(QChar(0)));
  EXPECT_TRUE(fs::exists(root_ / "prog/Temp/notas.doc"));
  EXPECT_FALSE(fs::exists(root_ / "prog/Temp/notas.@"));
  // Although the conversion runs in Temp, the current path names a .txt beside the original in the
  // origin, so a later save goes there.
  EXPECT_EQ(v.RutaActual(), (root_ / "origen/notas.txt").string());
}

TEST_F(VisorTest, DeleteAsksAndDropsTheLineOnlyWithTheFile) {
  for (const char* n : {"a.txt", "b.txt", "c.txt"}) Escribir(root_ / "origen" / n, "x");
  VentanaVisor& v = Abrir();
  // Row 1 is b.txt. The first Delete is answered No and keeps the file; the second is answered Yes
  // and deletes it.
  v.Lista()->setCurrentRow(1);
  cuadros_.respuestas = {Answer::kNo, Answer::kYes};
  QTest::keyClick(v.Lista(), Qt::Key_Delete);
  EXPECT_TRUE(fs::exists(root_ / "origen/b.txt"));
  QTest::keyClick(v.Lista(), Qt::Key_Delete);
  EXPECT_FALSE(fs::exists(root_ / "origen/b.txt"));
  EXPECT_EQ(v.Lista()->count(), 2);
  // After the deletion the same row stays current; it now holds c.txt.
  EXPECT_EQ(v.Lista()->currentItem()->text(), "c.txt");  // the same position
  EXPECT_EQ(cuadros_.Textos().front(), "¿Eliminar definitivamente b.txt?");
  EXPECT_EQ(cuadros_.vistos.front().buttons, Buttons::kYesNoCancel);

  // What cannot be deleted stays listed, and the reader hears it.
  fs::remove(root_ / "origen/c.txt");
  // A non-empty folder under the listed name makes the deletion fail, so the line stays listed.
  fs::create_directories(root_ / "origen/c.txt/dentro");
  cuadros_.respuestas = {Answer::kYes};
  QTest::keyClick(v.Lista(), Qt::Key_Delete);
  EXPECT_EQ(v.Lista()->count(), 2);
  // The log was never cleared, so this also shows that opening, declining and a successful
  // deletion make no cue; only the failure does.
  EXPECT_THAT(sonidos_.log, ElementsAre("negative"));
}

// With nothing listed, Enter and Delete each give only the negative cue, and Escape still closes
// the window.
TEST_F(VisorTest, AnEmptyListRefusesEveryKeyButEscape) {
  VentanaVisor& v = Abrir();
  QTest::keyClick(v.Lista(), Qt::Key_Return);
  QTest::keyClick(v.Lista(), Qt::Key_Delete);
  EXPECT_THAT(sonidos_.log, ElementsAre("negative", "negative"));
  QTest::keyClick(v.Lista(), Qt::Key_Escape);
  EXPECT_FALSE(v.isVisible());
}

TEST_F(VisorTest, F4SaysTheCursorShareAndF2JumpsBetweenMarks) {
  Escribir(root_ / "origen/vacio.txt", "");
  // Two "@@@" heading marks, each on its own line between blank lines, for F2 to jump between.
  Escribir(root_ / "origen/libro.txt", "Intro.\r\n\r\n@@@\r\nCAPITULO I\r\nUno.\r\n\r\n@@@\r\nCAPITULO II\r\nDos.");
  VentanaVisor& v = Abrir();
  Intro("libro.txt");
  QTest::keyClick(v.Editor(), Qt::Key_F4);
  Cursor(static_cast<int>(Texto().size()));
  QTest::keyClick(v.Editor(), Qt::Key_F4);
  Intro("vacio.txt");
  QTest::keyClick(v.Editor(), Qt::Key_F4);
  // 0% at the start and 100% at the end of the book; the empty file gives 0% instead of dividing
  // by zero.
  EXPECT_THAT(cuadros_.Textos(), ElementsAre("Cursor en 0%", "Cursor en 100%", "Cursor en 0%"));

  Intro("libro.txt");
  sonidos_.log.clear();
  QTest::keyClick(v.Editor(), Qt::Key_F2);
  const int primera = v.Editor()->textCursor().selectionStart();
  // The mark is selected with the line breaks on either side of it; QTextCursor::selectedText
  // reports each break as U+2029, the paragraph separator.
  EXPECT_EQ(v.Editor()->textCursor().selectedText(), QString(QChar::ParagraphSeparator) + "@@@" + QChar::ParagraphSeparator);
  QTest::keyClick(v.Editor(), Qt::Key_F2);
  const int segunda = v.Editor()->textCursor().selectionStart();
  EXPECT_GT(segunda, primera);
  QTest::keyClick(v.Editor(), Qt::Key_F2);  // no third
  QTest::keyClick(v.Editor(), Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(v.Editor()->textCursor().selectionStart(), primera);
  // The third F2 finds no further mark and gives the negative cue; Shift+F2 then goes back from
  // the second mark to the first.
  EXPECT_THAT(sonidos_.log, ElementsAre("affirmative", "affirmative", "negative", "affirmative"));
}

TEST_F(VisorTest, FindAndReplaceThroughOurDialogs) {
  Escribir(root_ / "origen/libro.txt", "uno\r\n\r\ndos\r\n\r\ntres\r\n");
  VentanaVisor& v = Abrir();
  Intro("libro.txt");
  sonidos_.log.clear();
  // "DOS" finds "dos", so the find dialog starts out case-insensitive.
  Responder("DOS");
  Accion("Buscar")->trigger();
  EXPECT_EQ(v.Editor()->textCursor().selectedText(), "dos");
  // Only "tres" follows, so there is no further match: the negative cue.
  Accion("Buscar siguiente")->trigger();  // no further one
  Cursor(static_cast<int>(Texto().size()));
  Accion("Buscar anterior")->trigger();
  EXPECT_EQ(v.Editor()->textCursor().selectedText(), "dos");
  EXPECT_THAT(sonidos_.log, ElementsAre("affirmative", "negative", "affirmative"));

  Cursor(0);
  // "^p^p" stands for a blank line, so each double break becomes one: "uno\n\ndos\n\ntres\n" gives
  // "uno\ndos\ntres\n" with 2 replacements. The caret is set to 0 first because replacing starts
  // at the caret.
  Responder("^p^p", "^p");
  Accion("Reemplazar")->trigger();
  EXPECT_EQ(Texto(), "uno\ndos\ntres\n");
  EXPECT_EQ(cuadros_.Textos().back(), "Se efectuaron 2 reemplazos");
  // Replacing a text with itself is refused with its own message.
  Responder("a", "a");
  Accion("Reemplazar")->trigger();
  EXPECT_EQ(cuadros_.Textos().back(), visor::kTextosIguales);
  EXPECT_TRUE(v.Editor()->document()->isModified());  // a replacement is a change
}

// Saving: nothing changed only beeps; any change counts (a Backspace too);
// the file keeps its encoding and line ends; the settings file offers to
// take its settings again.
TEST_F(VisorTest, SavesKeepTheFileFormAndCountEveryChange) {
  // UTF-8 text with LF line ends. The save must keep both.
  Escribir(root_ / "origen/lf.txt", "ni\xC3\xB1o\nfin\n");
  VentanaVisor& v = Abrir();
  Intro("lf.txt");
  sonidos_.log.clear();
  Accion("Guardar archivo")->trigger();
  // Saving with nothing changed only beeps; no question is asked.
  EXPECT_THAT(sonidos_.log, ElementsAre("beep"));

  Accion("Sólo Lectura")->trigger();
  EXPECT_FALSE(v.Editor()->isReadOnly());
  // Position 4 is after "niño"; the Backspace removes the 'o', which is enough to count as a
  // change.
  Cursor(4);
  QTest::keyClick(v.Editor(), Qt::Key_Backspace);
  cuadros_.respuestas = {Answer::kYes};
  Accion("Guardar archivo")->trigger();
  EXPECT_EQ(Leer(root_ / "origen/lf.txt"), "ni\xC3\xB1\nfin\n");
  EXPECT_EQ(cuadros_.Textos().back(), "¿Guardar lf.txt en " + (root_ / "origen").string() + " (sobreescribir si existe)?");
  Accion("Sólo Lectura")->trigger();
  // Read-only off and on sound 880 Hz and 1100 Hz; the successful save sounds affirmative.
  EXPECT_THAT(sonidos_.log, ElementsAre("beep", "tone 880", "affirmative", "tone 1100"));

  // Opens the settings file. The ';' is typed at the caret, which is at the start of the file.
  Accion("orbaline.ini")->trigger();
  Accion("Sólo Lectura")->trigger();
  QTest::keyClicks(v.Editor(), ";");
  // The first Yes accepts the save; the second accepts the offer to reload the settings, which
  // calls `actualizar` exactly once.
  cuadros_.respuestas = {Answer::kYes, Answer::kYes};
  Accion("Guardar archivo")->trigger();
  EXPECT_EQ(Leer(root_ / "prog/orbaline.ini"), ";[Opciones]\r\nSonDef=1\r\n");
  EXPECT_EQ(cuadros_.Textos().back(), kPreguntaActualizar);
  EXPECT_EQ(actualizaciones_, 1);
}

// From a network volume the save is offered in the text books' folder; a
// save that fails is told, heard, and leaves what was there.
TEST_F(VisorTest, SavesFromANetworkVolumeAndFailedSaves) {
  Escribir(root_ / "origen/libro.txt", "Hola.\r\n");
  // A fake mount table puts the origin on a cifs volume. The platform code reads it through
  // ORBALINE_MOUNTINFO, so the variable is set only for the save.
  Escribir(root_ / "mountinfo", "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 0:50 / " + (root_ / "origen").string() +
                                    " rw - cifs //servidor/libros rw\n");
  setenv("ORBALINE_MOUNTINFO", (root_ / "mountinfo").c_str(), 1);
  VentanaVisor& v = Abrir();
  Intro("libro.txt");
  Accion("Sólo Lectura")->trigger();
  QTest::keyClicks(v.Editor(), "X");
  cuadros_.respuestas = {Answer::kYes};
  Accion("Guardar archivo")->trigger();
  unsetenv("ORBALINE_MOUNTINFO");
  EXPECT_EQ(cuadros_.Textos().back(),
            "¿Guardar libro.txt en " + (root_ / "respaldo").string() + " (sobreescribir si existe)?");
  // The edited text goes to the backup folder, which the save creates. The copy on the network
  // volume is left as it was.
  EXPECT_EQ(Leer(root_ / "respaldo/libro.txt"), "XHola.\r\n");
  EXPECT_EQ(Leer(root_ / "origen/libro.txt"), "Hola.\r\n");

  // The saved name is taken by a folder now: the save cannot replace it.
  QTest::keyClicks(v.Editor(), "Y");
  fs::remove(root_ / "respaldo/libro.txt");
  fs::create_directories(root_ / "respaldo/libro.txt/dentro");
  sonidos_.log.clear();
  cuadros_.respuestas = {Answer::kYes};
  Accion("Guardar archivo")->trigger();
  EXPECT_EQ(cuadros_.Textos().back(), "Imposible abrir [" + (root_ / "respaldo/libro.txt").string() + "] para escritura");
  EXPECT_THAT(sonidos_.log, ElementsAre("negative"));
  EXPECT_TRUE(fs::is_directory(root_ / "respaldo/libro.txt/dentro"));
  // A failed save leaves the document marked modified, so it can still be saved again.
  EXPECT_TRUE(v.Editor()->document()->isModified());  // nothing is taken for saved
}

TEST_F(VisorTest, TheSummaryTakesTheCursorsParagraph) {
  Escribir(root_ / "origen/libro.txt", "Primero.\r\nSegundo p\xE1rrafo.\r\n");
  VentanaVisor& v = Abrir();
  Intro("libro.txt");
  sonidos_.log.clear();
  // Position 8 is the line end after "Primero.", which lies between paragraphs and is refused with
  // a message.
  Cursor(8);  // on the line end
  Accion("Guardar párrafo en Resumen.txt")->trigger();
  EXPECT_EQ(cuadros_.Textos().back(), visor::kEntreDosParrafos);
  Cursor(12);
  cuadros_.respuestas = {Answer::kYes};
  Accion("Guardar párrafo en Resumen.txt")->trigger();
  // Position 12 lies inside the second line. Its paragraph ends at the ".\n", with the period
  // kept, and is appended in ANSI with CRLF plus a blank line.
  EXPECT_EQ(Leer(root_ / "prog/texto/resumen.txt"), "Segundo p\xE1rrafo.\r\n\r\n");
  EXPECT_EQ(cuadros_.Textos().back(), kPreguntaResumen);
  // The summary file can no longer be made: the negative cue.
  fs::remove_all(root_ / "prog/texto");
  // A plain file where the summary's folder belongs makes the append fail.
  Escribir(root_ / "prog/texto", "un archivo donde iba la carpeta");
  cuadros_.respuestas = {Answer::kYes};
  Accion("Guardar párrafo en Resumen.txt")->trigger();
  // The refusal between paragraphs made no cue; the successful append sounded affirmative and the
  // failure negative.
  EXPECT_THAT(sonidos_.log, ElementsAre("affirmative", "negative"));
  (void)v;
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Returns only the non-empty lines; a missing file yields an empty vector, since the stream fails
// at once.
std::vector<std::string> Lineas(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The commands as the main window runs them, with the scripted answerer and
// the cue log.
class MainWindowVisorTest : public testing::Test {
 protected:
  // Environment variables send audio to null sinks and redirect cues, scripted answers, asked
  // questions and the mount table to files in the test folder. TearDown unsets each one again.
  void SetUp() override {
    test_app::EnsureApplication();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(testing::TempDir()) / ("window_visor_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(root_);
    for (const char* f : {"programa", "home", "lib", "origen", "destino", "vacio"}) fs::create_directories(root_ / f);
    Escribir(root_ / "answers", "");
    Escribir(root_ / "mountinfo", "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n");
    variables_ = {{"ORBALINE_ALSA_DEVICE", "null"},
                  {"ORBALINE_AUDIO_SINK", "fakesink"},
                  {"ORBALINE_CUE_LOG", (root_ / "cues.log").string()},
                  {"ORBALINE_ANSWERS", (root_ / "answers").string()},
                  {"ORBALINE_ASKED", (root_ / "asked").string()},
                  {"ORBALINE_MOUNTINFO", (root_ / "mountinfo").string()}};
    for (const auto& [nombre, valor] : variables_) setenv(nombre.c_str(), valor.c_str(), 1);
  }
  void TearDown() override {
    window_.reset();
    for (const auto& v : variables_) unsetenv(v.first.c_str());
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Waiting for activation makes the later key clicks reach the window. The Origen and Destino
  // fields are then pointed at the test folders.
  MainWindow& Open() {
    env_ = WindowTestEnvironment(root_);
    auto startup = std::make_unique<Startup>(env_);
    CreationPlan plan = startup->FormCreate({}, false);
    window_ = std::make_unique<MainWindow>(std::move(startup), std::move(plan));
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    Campo("Origen")->setText(QString::fromStdString((root_ / "origen").string()));
    Campo("Destino")->setText(QString::fromStdString((root_ / "destino").string()));
    return *window_;
  }
  QLineEdit* Campo(const char* nombre) {
    for (QLineEdit* e : window_->findChildren<QLineEdit*>())
      if (e->accessibleName() == nombre) return e;
    return nullptr;
  }
  // The device watch is identified as the window's timer with a 2000 ms interval.
  QTimer* Vigilancia() {
    for (QTimer* t : window_->findChildren<QTimer*>())
      if (t->interval() == 2000) return t;
    return nullptr;
  }
  // Menu texts hold non-ASCII letters, so the byte string is read as UTF-8 before comparing.
  QAction* Orden(const char* texto) {
    for (QAction* a : window_->findChildren<QAction*>())
      if (a->text() == QString::fromUtf8(texto)) return a;
    return nullptr;
  }

  fs::path root_;
  std::vector<std::pair<std::string, std::string>> variables_;
  StartupEnvironment env_;  // the start-up keeps it
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowVisorTest, CleanUpCommandsRunFromTheWindowWithTheirCues) {
  const std::string uno = "Una l\xEDnea\r\npartida.\r\n";
  Escribir(root_ / "origen/uno.txt", uno);
  Escribir(root_ / "origen/dos.txt", "Otra pala-\r\nbra.\r\n");
  MainWindow& window = Open();
  ASSERT_NE(Orden("Reducir tamaño TXT ANSI en Origen"), nullptr);
  EXPECT_EQ(Orden("Reducir tamaño TXT ANSI en Origen")->shortcut(), QKeySequence("Ctrl+M"));
  EXPECT_EQ(Orden("Marcar titulares en Origen")->shortcut(), QKeySequence("Ctrl+U"));
  EXPECT_EQ(Orden("Ver archivos de Origen")->shortcut(), QKeySequence("Ctrl+I"));
  EXPECT_EQ(Orden("Ayuda (TXT)")->shortcut(), QKeySequence("F1"));

  // The instant DAISY box keeps its keys.
  auto* daisy = qobject_cast<QPlainTextEdit*>(a11y::FindControl(&window, "DAISY instantáneo"));
  ASSERT_NE(daisy, nullptr);
  daisy->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return daisy->hasFocus(); }, 2000));
  // Ctrl+M typed inside the DAISY box stays with the box, so the file is unchanged. The box's own
  // cue is then cleared by deleting the log.
  QTest::keyClick(daisy, Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(Leer(root_ / "origen/uno.txt"), uno);
  fs::remove(root_ / "cues.log");  // the box's own answer to the key

  Campo("Origen")->setFocus();
  QTest::keyClick(Campo("Origen"), Qt::Key_M, Qt::ControlModifier);
  // From the Origen field, Ctrl+M reduces the file in place to the bytes expected here.
  EXPECT_EQ(Leer(root_ / "origen/uno.txt"), "Una l\xEDnea partida.\r\r");
  std::vector<std::string> cues = Lineas(root_ / "cues.log");
  // Exactly three cues: two progress tones, the first at 170 Hz, then a beep.
  ASSERT_EQ(cues.size(), 3u) << testing::PrintToString(cues);
  EXPECT_THAT(cues[0], testing::StartsWith("progress tone 170.00"));
  EXPECT_THAT(cues[1], testing::StartsWith("progress tone"));
  EXPECT_THAT(cues[2], testing::HasSubstr("beep"));

  // No headings in either: counted, not marked, and the reader told so.
  QTest::keyClick(Campo("Origen"), Qt::Key_U, Qt::ControlModifier);
  // With no headings found, the message counts 0 of the 2 files in the origin.
  EXPECT_THAT(Lineas(root_ / "asked").back(),
              testing::HasSubstr("Se marcaron titulares en 0 archivos ANSI de los 2 existentes en Origen."));
  EXPECT_EQ(window.findChild<QPushButton*>()->text(), "C&onvertir");
}

// The watch rests while the viewer is open and runs again once it closes;
// an origin without files only sounds the negative cue.
TEST_F(MainWindowVisorTest, TheViewerStopsTheDeviceWatchWhileOpen) {
  Escribir(root_ / "origen/libro.txt", "Hola.\r\n");
  MainWindow& window = Open();
  ASSERT_NE(Vigilancia(), nullptr);
  ASSERT_TRUE(Vigilancia()->isActive());
  bool abierto = false, vigilando = true;
  std::vector<std::string> controles_sin_nombre;
  // The timer fires inside the viewer's modal loop. It records whether the viewer is up and
  // whether the watch is running, checks the viewer, then rejects it so trigger() returns.
  QTimer::singleShot(0, [&] {
    auto* visor = qobject_cast<VentanaVisor*>(QApplication::activeModalWidget());
    abierto = visor != nullptr;
    vigilando = Vigilancia()->isActive();
    if (visor) {
      controles_sin_nombre = a11y::UnnamedControls(visor);
      EXPECT_EQ(visor->windowTitle(), "[Ver archivos de Origen] - ORBALINE");
      EXPECT_EQ(visor->Lista()->count(), 1);
      visor->reject();
    }
  });
  Orden("Ver archivos de Origen")->trigger();
  EXPECT_TRUE(abierto);
  EXPECT_FALSE(vigilando);
  EXPECT_THAT(controles_sin_nombre, IsEmpty());
  // Once the viewer has closed, the device watch is running again.
  EXPECT_TRUE(Vigilancia()->isActive());

  // The origin now points to an empty folder, so the viewer command only sounds the negative cue.
  Campo("Origen")->setText(QString::fromStdString((root_ / "vacio").string()));
  fs::remove(root_ / "cues.log");
  Orden("Ver archivos de Origen")->trigger();
  EXPECT_THAT(Lineas(root_ / "cues.log"), ElementsAre(testing::StartsWith("negative")));
  (void)window;
}

}  // namespace
}  // namespace app
