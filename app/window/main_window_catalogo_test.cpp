// "Buscar en catálogos..." through the real window: the catalogue folder
// prepared, the modal window driven by keys, and the chosen CD's address
// opened by a recording xdg-open first on PATH.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/catalogo/ventana_catalogo.h"
#include "app/dialogs/a11y_check.h"
#include "app/window/main_window.h"
#include "app/window/window_test_environment.h"
#include "platform/mask.h"

// Tells LeakSanitizer to ignore leaks it reports inside libfontconfig, so only the program's own
// leaks fail the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class CatalogoWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    test_app::EnsureApplication();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The folder name carries the test's name and the process id, so tests and parallel runs never
    // share a tree.
    root_ = fs::path(testing::TempDir()) / ("catalogo_window_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(root_);
    for (const char* f : {"programa/accesori/catalogo", "home", "lib", "bin"}) fs::create_directories(root_ / f);
    std::ofstream(root_ / "bin/xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (root_ / "abierto.txt").string()
                                          << "'\n";
    fs::permissions(root_ / "bin/xdg-open", fs::perms::owner_all);
    path_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", ((root_ / "bin").string() + ":" + path_).c_str(), 1);
    setenv("ORBALINE_ALSA_DEVICE", "no_such_alsa_device", 1);
    // With ORBALINE_ANSWERS set the window's dialogs take scripted answers from answers.txt, and
    // asked.txt records the questions they were asked.
    setenv("ORBALINE_ANSWERS", (root_ / "answers.txt").c_str(), 1);
    setenv("ORBALINE_ASKED", (root_ / "asked.txt").c_str(), 1);
    env_ = WindowTestEnvironment(root_);
    env_.search_path = path_;
  }
  void TearDown() override {
    // The window goes first, while PATH and the answer variables still point into the test's
    // folder.
    window_.reset();
    setenv("PATH", path_.c_str(), 1);
    for (const char* name : {"ORBALINE_ANSWERS", "ORBALINE_ASKED", "ORBALINE_ALSA_DEVICE"}) unsetenv(name);
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing during teardown.
    fs::remove_all(root_, ec);
  }
  void Open() {
    auto startup = std::make_unique<Startup>(env_);
    // The start-up rules answer the first plan before the window exists, as the constructor
    // requires.
    CreationPlan plan = startup->FormCreate({}, false);
    window_ = std::make_unique<MainWindow>(std::move(startup), std::move(plan));
    window_->show();
  }
  // Matches the exact text, mnemonic ampersand included; nullptr when no action has it.
  QAction* Action(const QString& text) {
    for (QAction* action : window_->findChildren<QAction*>())
      if (action->text() == text) return action;
    return nullptr;
  }
  std::string Leer(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_;
  std::string path_;
  StartupEnvironment env_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(CatalogoWindowTest, SearchOpensTheChosenCdThroughTheTemplate) {
  const fs::path catalogo = root_ / "programa/accesori/catalogo";
  std::ofstream(catalogo / "descarga.txt", std::ios::binary)
      << "T\xEDtulo: Zapatos rojos\r\nAutor/es: P\xE9rez, Ana\r\nN.Obra BIFLOS: 1234\r\nSoporte: 1 cd\r\n\r\n"
         "T\xEDtulo: Bosque\r\nAutor/es: Luna, Eva\r\nN.Obra BIFLOS: 1300\r\nSoporte: 3 cd\r\n";
  std::ofstream(catalogo / "restos.htm") << "<html></html>";
  std::ofstream(root_ / "programa/orbaline.ini")
      << "[Varios]\nDescargasBDONCE=https://www.bib.es/d?l=%LIBRO%&u=%UsuarioBDONCE%\nUsuarioBDONCE=51726384b\n";
  std::ofstream(root_ / "answers.txt") << "aceptar CD 3\n";
  Open();

  QAction* buscar = Action(QString::fromUtf8("&Buscar en catálogos..."));
  ASSERT_NE(buscar, nullptr);
  EXPECT_EQ(buscar->shortcut().toString().toStdString(), "Ctrl+Shift+B");
  QAction* servicio = Action(QString::fromUtf8("Biblioteca Digital &ONCE"));
  ASSERT_NE(servicio, nullptr);
  ASSERT_NE(servicio->menu(), nullptr);
  // The service submenu holds its three commands: download, change download command, change access
  // code.
  EXPECT_EQ(servicio->menu()->actions().size(), 3);

  bool visto = false;
  // trigger() below blocks in the catalogue window's exec(); this zero-delay shot runs inside that
  // modal loop and drives the window with keys, and visto shows that it ran.
  QTimer::singleShot(0, [&] {
    auto* ventana = dynamic_cast<VentanaCatalogo*>(QApplication::activeModalWidget());
    ASSERT_NE(ventana, nullptr);
    visto = true;
    EXPECT_THAT(a11y::UnnamedControls(ventana), testing::IsEmpty());
    auto lista = [&](const char* nombre) {
      return qobject_cast<QListWidget*>(a11y::FindControl(ventana, QString::fromUtf8(nombre)));
    };
    // Return on the catalogue list opens the catalogue.
    QTest::keyClick(lista("Abrir catálogo"), Qt::Key_Return);
    QListWidget* obras = lista("Todas las obras");
    QTest::keyClick(obras, Qt::Key_Home);  // "Bosque", the 3-CD work
    QTest::keyClick(obras, Qt::Key_Return);
  });
  buscar->trigger();
  EXPECT_TRUE(visto);
  // Preparing the folder leaves only descarga.dc: the text download and the leftover .htm are
  // gone.
  EXPECT_THAT(platform::ListMatching(catalogo.string(), "*"), ElementsAre("descarga.dc"));
  // Work number 1300 and the scripted answer "CD 3" fill %LIBRO% as 1300_03, and UsuarioBDONCE
  // from the ini fills %UsuarioBDONCE%.
  EXPECT_EQ(Leer(root_ / "abierto.txt"), "https://www.bib.es/d?l=1300_03&u=51726384b\n");
  EXPECT_THAT(Leer(root_ / "asked.txt"), testing::HasSubstr("¿Qué CD desea descargar?"));
}

}  // namespace
}  // namespace app
