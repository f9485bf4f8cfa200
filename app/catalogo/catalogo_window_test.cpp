// The catalogue search by keys: the folder prepared, a catalogue opened and
// browsed by title and author, the history consulted and edited, and the
// chosen work's download opened through a recording xdg-open first on PATH.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/catalogo/comandos.h"
#include "app/catalogo/ventana_catalogo.h"
#include "app/dialogs/a11y_check.h"
#include "app/dialogs/scripted_dialogs.h"
#include "app/settings/settings_paths.h"
#include "catalog/catalogo.h"
#include "platform/ini_file.h"
#include "platform/mask.h"
#include "platform/shell_open.h"

// LeakSanitizer calls this hook to get its suppression list. Leaks whose stack passes through
// libfontconfig are not reported, so only leaks from the code under test fail a run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Records only the cues the tests check: progress tones as "tono" and the affirmative and negative
// cues by name. File cues, beeps and end-of-copy are dropped, so `log` shows the order in which
// the window and the commands gave feedback.
class LogCues : public audio::Cues {
 public:
  void Tone(audio::CueKind kind, int, double) override {
    if (kind == audio::CueKind::kProgress) log.push_back("tono");
  }
  void File(audio::CueKind, const std::string&) override {}
  void Beep(audio::CueKind) override {}
  // The volume is fixed at 4 and SetVolume ignores its argument; no test depends on volume.
  int Volume() const override { return 4; }
  void SetVolume(int) override {}
  void Affirmative() override { log.push_back("afirmativo"); }
  void Negative() override { log.push_back("negativo"); }
  void EndOfCopy() override {}
  // Tests clear this between steps, so each expectation sees only the cues of the step it checks.
  std::vector<std::string> log;
};

// Titles and authors in Windows-1252, as the downloaded texts hold them.
std::string Entrada(const std::string& titulo, const std::string& autor, const std::string& numero, int cds) {
  // Each record is a title line, an author line, a work number line and a CD count line, each
  // ending in CRLF, followed by a blank line. This is the text that catalog::ObtenerRegistros
  // parses in the browsing test.
  return "T\xEDtulo: " + titulo + "\r\nAutor/es: " + autor + "\r\nN.Obra BIFLOS: " + numero + "\r\nSoporte: " +
         std::to_string(cds) + " cd\r\n\r\n";
}
// Three works: two share an author, and the third ("1400") has 3 CDs. The shared author drives the
// "Obras del autor" checks.
const std::string kNumerado = Entrada("Zapatos rojos", "P\xE9rez, Ana", "1234", 1) +
                              Entrada("\xC1rbol", "Luna, Eva", "1300", 1) +
                              Entrada("Bosque", "P\xE9rez, Ana", "1400", 3);
// Sorted: Bosque (0), Zapatos rojos (1), Árbol (2).

const std::string kTiflo =
    "C\xF3" "digo: 1\r\nRuiz, Pepe,\r\nT\xEDtulo: El mar\r\nFormato txt\r\nCorregido\r\n\r\n\r\n9 KBytes\r\n";

// Each test gets its own folder holding "catalogo" and "bin". "bin" is put first on PATH, so the
// real platform::ShellOpen finds the recording xdg-open before any system one. entorno_ points at
// this fixture's cues, settings, dialogs and files.
class CatalogoTest : public testing::Test {
 protected:
  void SetUp() override {
    // A QApplication must exist before any widget or the clipboard is used.
    test_app::EnsureApplication();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The folder name holds the test name and the process id, so separate tests and parallel runs
    // never share files. remove_all clears whatever a crashed earlier run left behind.
    root_ = fs::path(testing::TempDir()) / ("catalogo_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "catalogo");
    fs::create_directories(root_ / "bin");
    // PATH is saved so TearDown can restore it. An unset PATH is replaced by a default, so the
    // list built below still reaches system tools.
    path_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", ((root_ / "bin").string() + ":" + path_).c_str(), 1);
    // Every test starts with an xdg-open that exits 0. A test that needs the failure path rewrites
    // it with another status.
    XdgOpen(0);
    entorno_.cues = &cues_;
    entorno_.ajustes = &ajustes_;
    entorno_.carpeta = (root_ / "catalogo").string();
    entorno_.ruta_ajustes = (root_ / "orbaline.ini").string();
    entorno_.ruta_historial = (root_ / "orb_hst.txt").string();
    // The real ShellOpen is used, so the PATH order set above decides which xdg-open runs and
    // whether opening counts as failed.
    entorno_.abrir = [](const std::string& comando) { return platform::ShellOpen(comando, 2000); };
    // By default no answers are scripted. Tests that expect dialogs call Responder again before
    // the code under test asks.
    Responder({});
  }
  void TearDown() override {
    // The window is destroyed before PATH is restored and before its files are removed.
    ventana_.reset();
    setenv("PATH", path_.c_str(), 1);
    std::error_code ec;
    // This overload reports failure through `ec`, so a folder that cannot be removed does not
    // throw from TearDown.
    fs::remove_all(root_, ec);
  }

  // The stand-in xdg-open: records its one argument, ends with `estado`.
  void XdgOpen(int estado) {
    // The script appends its first argument as one line to abierto.txt and exits with `estado`.
    // Tests can therefore check the exact command text and also the failure path.
    const fs::path script = root_ / "bin/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (root_ / "abierto.txt").string()
                          << "'\nexit " << estado << "\n";
    // owner_all includes the execute bit; without it the script on PATH could not be run.
    fs::permissions(script, fs::perms::owner_all);
  }
  // Returns only the first command recorded. It returns "" when xdg-open never ran, because
  // abierto.txt then does not exist.
  std::string Abierto() {
    std::ifstream in(root_ / "abierto.txt");
    std::string linea;
    std::getline(in, linea);
    return linea;
  }
  // Replaces the scripted answers with a new ScriptedDialogs and points entorno_ at it. Its
  // asked() list therefore holds only the dialogs shown after this call.
  void Responder(std::vector<std::string> respuestas) {
    dialogs_ = std::make_unique<ScriptedDialogs>(std::move(respuestas));
    entorno_.dialogs = dialogs_.get();
  }
  void Escribir(const std::string& nombre, const std::string& bytes) {
    std::ofstream(root_ / "catalogo" / nombre, std::ios::binary) << bytes;
  }
  // Marks a title as read by writing its key into the DAISY history section. That is the section
  // ClaveLeida and TituloLeido look in, and they only test for a non-empty value.
  void Historial(const std::string& clave) {
    platform::IniFile ini(entorno_.ruta_historial);
    ini.WriteString(kHistoricoDaisyLeidos, clave, "ORBALINE");
  }
  // A missing key reads as "", which tests use to show that a value was never written.
  std::string Leer(const std::string& ruta, const char* seccion, const char* clave) {
    return platform::IniFile(ruta).ReadString(seccion, clave, "");
  }

  // Builds the window from the current entorno_, so Responder and ajustes_ must be set first.
  // Preparar may already open the last catalogue used.
  VentanaCatalogo& Abrir() {
    ventana_ = std::make_unique<VentanaCatalogo>(entorno_);
    ventana_->show();
    ventana_->Preparar();
    return *ventana_;
  }
  // Looks a list up by its accessible name, the name the window's Lista helper sets.
  QListWidget* Lista(const char* nombre) {
    return qobject_cast<QListWidget*>(a11y::FindControl(ventana_.get(), QString::fromUtf8(nombre)));
  }
  // Returns the text of the label whose buddy is `w`, or "" when no label names it.
  std::string EtiquetaDe(QWidget* w) {
    for (QLabel* l : ventana_->findChildren<QLabel*>())
      if (l->buddy() == w) return l->text().toStdString();
    return "";
  }
  std::vector<std::string> Textos(QListWidget* lista) {
    std::vector<std::string> t;
    for (int i = 0; i < lista->count(); ++i) t.push_back(lista->item(i)->text().toStdString());
    return t;
  }
  // Opens catalogue `nombre` with Enter in the catalogue list.
  void AbrirCatalogo(const std::string& nombre) {
    Abrir();
    QListWidget* catalogos = Lista("Abrir catálogo");
    catalogos->setCurrentItem(catalogos->findItems(QString::fromStdString(nombre), Qt::MatchExactly).first());
    QTest::keyClick(catalogos, Qt::Key_Return);
  }

  fs::path root_;
  std::string path_;
  LogCues cues_;
  Ajustes ajustes_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  EntornoCatalogo entorno_;
  std::unique_ptr<VentanaCatalogo> ventana_;
};

// The folder holds two catalogue texts, an HTML page, an existing .dc and two archives. The
// descomprimir stub sees both archives and reports roto.zip as not unpacked, so roto.zip is kept
// while the other non-catalogue files are deleted.
TEST_F(CatalogoTest, SearchConvertsCataloguesAndDeletesStrayFiles) {
  Escribir("obras.txt", kNumerado);
  Escribir("tiflo.txt", kTiflo);
  Escribir("pagina.html", "<html>no es un cat\xE1logo</html>");
  Escribir("viejo.dc", "Viejo\x7F" "Autor\r\n");
  Escribir("roto.zip", "no es un zip");
  Escribir("bueno.zip", "tampoco");
  entorno_.descomprimir = [](const std::vector<std::string>& archivos) {
    EXPECT_EQ(archivos.size(), 2u);
    return std::vector<std::string>{"roto.zip"};  // bueno.zip was unpacked
  };
  PrepararCarpetaCatalogos(entorno_);
  // Only the converted .dc files, the kept archive and the old .dc remain. NombresDeCatalogos then
  // leaves out the archive.
  EXPECT_THAT(platform::ListMatching(entorno_.carpeta, "*"), ElementsAre("obras.dc", "roto.zip", "tiflo.dc", "viejo.dc"));
  EXPECT_THAT(NombresDeCatalogos(entorno_.carpeta), ElementsAre("obras.dc", "tiflo.dc", "viejo.dc"));
}

TEST_F(CatalogoTest, EnterOpensTheCatalogueAndKeysBrowseTitlesAndAuthors) {
  // obras.dc is built from the same parse and sort used in conversion, so its rows follow the
  // sorted order noted beside kNumerado.
  Escribir("obras.dc", catalog::ContenidoDc([] {
             auto r = catalog::ObtenerRegistros(kNumerado);
             catalog::OrdenarRegistros(r);
             return r;
           }()));
  Historial("Bosque");
  AbrirCatalogo("obras.dc");
  EXPECT_EQ(ventana_->windowTitle().toStdString(), "Catálogo \"Biblioteca Digital ONCE\"");
  QListWidget* obras = Lista("Todas las obras");
  // Opening a catalogue moves focus to "Todas las obras".
  EXPECT_EQ(ventana_->focusWidget(), obras);
  EXPECT_THAT(Textos(obras), ElementsAre("Bosque", "Zapatos rojos", "Árbol"));
  EXPECT_THAT(Textos(Lista("Autores")), ElementsAre("Luna, Eva", "Pérez, Ana"));
  EXPECT_EQ(Leer(entorno_.ruta_ajustes, kVarios, "UltCatalogoUsado"), "obras.dc");
  // There is only one cue even though "Bosque", a read title, is selected on opening. The opening
  // goes through ObraElegida, not the key handler that gives the negative cue for read titles.
  EXPECT_THAT(cues_.log, ElementsAre("afirmativo"));
  // Descargar is enabled because this catalogue carries work numbers.
  EXPECT_TRUE(a11y::FindControl(ventana_.get(), "Descargar")->isEnabled());

  // Down to "Zapatos rojos": its author selected, the author's works listed.
  cues_.log.clear();
  // Down selects row 1. ObraElegida then selects that work's author and rebuilds that author's
  // works: Bosque and Zapatos rojos.
  QTest::keyClick(obras, Qt::Key_Down);
  EXPECT_EQ(Lista("Autores")->currentItem()->text().toStdString(), "Pérez, Ana");
  EXPECT_THAT(Textos(Lista("Obras del autor")), ElementsAre("Bosque", "Zapatos rojos"));
  EXPECT_EQ(EtiquetaDe(Lista("Obras del autor")), "Pérez, Ana");
  // "Zapatos rojos" is not in the history, so no cue sounds.
  EXPECT_THAT(cues_.log, IsEmpty());
  // Back up to "Bosque", which the history holds: the negative cue.
  QTest::keyClick(obras, Qt::Key_Up);
  // The existing comment already explains the negative cue here.
  EXPECT_THAT(cues_.log, ElementsAre("negativo"));

  // Ctrl+C: the title, accents and all, on the clipboard.
  cues_.log.clear();
  // End moves to the last row, "Árbol", and Ctrl+C copies the item's text, already shown in UTF-8.
  QTest::keyClick(obras, Qt::Key_End);
  QTest::keyClick(obras, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Árbol");

  // In "Autores", moving lists the other author's works; Ctrl+C copies it.
  QListWidget* autores = Lista("Autores");
  // From row 1, Up moves to row 0 ("Luna, Eva"). That is a navigation key, so the author's works
  // list is rebuilt.
  autores->setCurrentRow(1);
  QTest::keyClick(autores, Qt::Key_Up);
  EXPECT_THAT(Textos(Lista("Obras del autor")), ElementsAre("Árbol"));
  QTest::keyClick(autores, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Luna, Eva");
  // The two affirmative cues come from the two successful copies.
  EXPECT_THAT(cues_.log, ElementsAre("afirmativo", "afirmativo"));

  // Enter in the author's works list selects the title and closes with OK.
  QTest::keyClick(Lista("Obras del autor"), Qt::Key_Return);
  // SelectedWork is the row in "Todas las obras". Row 0 of the author's works maps back through
  // obras_del_autor_ to work 2.
  EXPECT_EQ(ventana_->result(), QDialog::Accepted);
  EXPECT_EQ(ventana_->SelectedWork(), 2);
}

TEST_F(CatalogoTest, DeleteAsksAndRemovesTheTitleFromTheHistory) {
  // A .dc with a single work, "Bosque", which the history marks as read; "si" answers the removal
  // box.
  Escribir("obras.dc", "Bosque\x7F" "Ana\x01" "1_1\r\n");
  Historial("Bosque");
  Responder({"si"});
  AbrirCatalogo("obras.dc");
  // The Delete release reaches HstEliminarTitulo through ListaObrasKeyUp.
  QTest::keyClick(Lista("Todas las obras"), Qt::Key_Delete);
  ASSERT_EQ(dialogs_->asked().size(), 1u);
  EXPECT_EQ(dialogs_->asked()[0].kind, "caja si-no-cancelar aviso");
  EXPECT_EQ(dialogs_->asked()[0].text, "¿Eliminar \"Bosque\" del Histórico de libros DAISY leídos?");
  // The history key was erased and flushed, so the title no longer counts as read.
  EXPECT_FALSE(TituloLeido(entorno_.ruta_historial, "Bosque"));
  EXPECT_EQ(cues_.log.back(), "afirmativo");
  // The release right after the removal is ignored once (it answered the box).
  cues_.log.clear();
  QTest::keyClick(Lista("Todas las obras"), Qt::Key_Return);
  // accept() was never reached, so result() is still 0.
  EXPECT_EQ(ventana_->result(), 0);
}

TEST_F(CatalogoTest, ThirdCdOfAWorkOpensTheTemplatedAddress) {
  // Work 1400 has 3 CDs, so a CD is asked for first.
  Escribir("obras.dc", "Bosque\x7F" "Ana\x01" "1400_3\r\n");
  // The placeholder names are matched regardless of case. The template here mixes cases, and the
  // test with a failing xdg-open uses lower case.
  ajustes_.DescargasBDONCE = "https://www.bib.es/d?l=%LiBrO%&u=%USUARIObdonce%";
  // The CD question is accepted and the user question is cancelled.
  Responder({"aceptar CD 2", "cancelar"});
  AbrirCatalogo("obras.dc");
  EXPECT_TRUE(DescargarObra(entorno_, ventana_->Abierto().Obras()[0], 0));
  ASSERT_EQ(dialogs_->asked().size(), 2u);
  EXPECT_EQ(dialogs_->asked()[0].caption, "¿Qué CD desea descargar?");
  EXPECT_EQ(dialogs_->asked()[0].value, "[2 0 \"CD 1|CD 2|CD 3\"]");
  EXPECT_EQ(dialogs_->asked()[1].caption, "Usuario para \"Biblioteca Digital ONCE\":");
  // Cancelling the user question puts kCodigoProvisional into the command.
  EXPECT_EQ(Abierto(), "https://www.bib.es/d?l=1400_02&u=12345678Z");
  EXPECT_EQ(Leer(entorno_.ruta_ajustes, kVarios, "UltDescBDOnce"), "0");
  // The cancelled code is not stored in the settings, but it still reaches the history because
  // opening succeeded.
  EXPECT_EQ(Leer(entorno_.ruta_ajustes, kVarios, "UsuarioBDONCE"), "");
  EXPECT_EQ(Leer(entorno_.ruta_historial, kHistoricoDaisyLeidos, "UsuarioBDOnce"), "12345678Z");
}

TEST_F(CatalogoTest, FailingXdgOpenShowsTheBoxAndCancelledCdIsSilent) {
  // Every xdg-open call now exits with 4, so ShellOpen reports failure.
  XdgOpen(4);
  ajustes_.UsuarioBDONCE = "51726384b";
  ajustes_.DescargasBDONCE = "www.bib.es/%libro%/%usuariobdonce%";
  Responder({"cancelar"});
  catalog::Obra tres{"T", "A", "9_3", true};
  // This work has 3 CDs. Cancelling the CD question gives the negative cue and returns before
  // anything is opened.
  EXPECT_FALSE(DescargarObra(entorno_, tres, 0));
  EXPECT_THAT(cues_.log, ElementsAre("negativo"));
  EXPECT_EQ(Abierto(), "");

  catalog::Obra una{"T", "A", "9_1", true};
  // With a single CD no CD question is asked. The code comes from the settings, and the one
  // scripted answer is already used up.
  EXPECT_FALSE(DescargarObra(entorno_, una, 0));
  // The command did run, even though its exit status made DescargarObra return false.
  EXPECT_EQ(Abierto(), "www.bib.es/9/51726384b");
  ASSERT_EQ(dialogs_->asked().size(), 2u);
  EXPECT_EQ(dialogs_->asked()[1].kind, "caja aceptar error");
  EXPECT_EQ(dialogs_->asked()[1].text, "Error al intentar ejecutar el comando");
  // The history is written only after opening succeeds, so it stays empty here.
  EXPECT_EQ(Leer(entorno_.ruta_historial, kHistoricoDaisyLeidos, "UsuarioBDOnce"), "");
}

TEST_F(CatalogoTest, UnnumberedCatalogueClosesWithOkOnEnter) {
  Escribir("tiflo.dc", "El mar\x7FRuiz, Pepe\r\n");
  // Because this catalogue is the last one used and its file exists, Preparar opens it without any
  // key.
  ajustes_.UltCatalogoUsado = "tiflo.dc";
  Abrir();  // reopened at once
  EXPECT_EQ(ventana_->windowTitle().toStdString(), "Catálogo \"Tiflo Libros\"");
  // Descargar stays disabled because this catalogue has no work numbers.
  EXPECT_FALSE(a11y::FindControl(ventana_.get(), "Descargar")->isEnabled());
  EXPECT_THAT(a11y::UnnamedControls(ventana_.get()), IsEmpty());
  QTest::keyClick(Lista("Todas las obras"), Qt::Key_Return);
  EXPECT_EQ(ventana_->result(), QDialog::Accepted);
}

TEST_F(CatalogoTest, NoCatalogueGivesNegativeCuesAndVanishedLastOneStaysClosed) {
  // The last-used file does not exist, so Preparar leaves the window at the empty catalogue list.
  ajustes_.UltCatalogoUsado = "borrado.dc";
  Abrir();
  EXPECT_EQ(ventana_->windowTitle().toStdString(), "Buscar en catálogos");
  // The Tab release is silent in the empty catalogue list, while the Return release after it gives
  // the first negative cue.
  QTest::keyClick(Lista("Abrir catálogo"), Qt::Key_Tab);
  QTest::keyClick(Lista("Abrir catálogo"), Qt::Key_Return);
  QTest::keyClick(Lista("Todas las obras"), Qt::Key_Return);  // below the blank: silent
  // Down is counted from the blank key upward, so it gives the second negative cue.
  QTest::keyClick(Lista("Todas las obras"), Qt::Key_Down);
  EXPECT_THAT(cues_.log, ElementsAre("negativo", "negativo"));
}

TEST_F(CatalogoTest, LibraryServiceCommands) {
  Responder({"aceptar ftp://sin/prefijo", "aceptar https://WWW.bib.es/catalogo.zip", "aceptar 99887766x", "cancelar"});
  CambiarComandoDescargaCatDaisy(entorno_);
  CambiarComandoDescargaCatDaisy(entorno_);
  EXPECT_EQ(Leer(entorno_.ruta_ajustes, kVarios, "CatalogoDaisyBDONCE"), "https://WWW.bib.es/catalogo.zip");
  DescargarCatalogoDaisy(entorno_);
  EXPECT_EQ(Abierto(), "https://WWW.bib.es/catalogo.zip");
  CambiarCodigoAccesoBDOnce(entorno_);
  CambiarCodigoAccesoBDOnce(entorno_);
  // Index 2 is the first code question: the two command questions come first, and
  // DescargarCatalogoDaisy asks nothing when opening succeeds.
  EXPECT_EQ(dialogs_->asked()[2].caption, "Código de acceso a \"Biblioteca Digital ONCE\"");
  EXPECT_EQ(dialogs_->asked()[2].text, "(Ejemplo: 51726384b)");
  EXPECT_EQ(Leer(entorno_.ruta_ajustes, kVarios, "UsuarioBDONCE"), "99887766x");
  EXPECT_EQ(Leer(entorno_.ruta_historial, kHistoricoDaisyLeidos, "UsuarioBDOnce"), "99887766x");
  // The cues in order: the rejected command, the saved command, the saved code, and the cancelled
  // code question.
  EXPECT_THAT(cues_.log, ElementsAre("negativo", "afirmativo", "afirmativo", "negativo"));
}

}  // namespace
}  // namespace app
