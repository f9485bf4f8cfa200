#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/a11y_check.h"
#include "app/window/main_window.h"
#include "app/window/window_test_environment.h"
#include "daisy/test_folder.h"
#include "platform/program_search.h"
#include "text/books/test_zip.h"

// Fontconfig keeps its caches to the end of the process (Qt loads it for
// the offscreen platform); the leak checker is told it is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("ORBALINE_ALSA_DEVICE", "null", 1);
    setenv("ORBALINE_AUDIO_SINK", "fakesink", 1);
    test_app::EnsureApplication();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(testing::TempDir()) / ("window_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "programa");
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "lib");
    env_ = WindowTestEnvironment(root_);
  }
  void TearDown() override {
    window_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void WriteSettings(const std::string& text) { std::ofstream(env_.settings_path, std::ios::binary) << text; }

  MainWindow& Open(std::unique_ptr<Trabajos> trabajos = nullptr) {
    auto startup = std::make_unique<Startup>(env_);
    CreationPlan plan = startup->FormCreate({}, false);
    window_ = std::make_unique<MainWindow>(std::move(startup), std::move(plan), std::move(trabajos));
    window_->show();
    return *window_;
  }

  template <typename T>
  QList<T*> Children() {
    return window_->findChildren<T*>(Qt::FindDirectChildrenOnly);
  }

  std::vector<std::string> TimerShapes() {
    std::vector<std::string> shapes;
    for (QTimer* t : Children<QTimer>())
      shapes.push_back(std::to_string(t->interval()) + (t->isActive() ? " on" : " off"));
    return shapes;
  }

  std::vector<std::string> MenuTitles() {
    std::vector<std::string> titles;
    for (QAction* a : window_->menuBar()->actions()) titles.push_back(a->text().toStdString());
    return titles;
  }

  fs::path root_;
  StartupEnvironment env_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, FreshStartShowsNamedControlsTheListAndFourTimers) {
  MainWindow& window = Open();
  EXPECT_THAT(a11y::UnnamedControls(&window), IsEmpty());
  for (const char* name : {"Origen", "Destino", "Convertir"}) {
    EXPECT_NE(a11y::FindControl(&window, name), nullptr) << name;
  }
  auto* lista = window.findChild<QListWidget*>();
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->item(0)->text(), "Daisy2");
  EXPECT_EQ(lista->currentRow(), 0);
  EXPECT_EQ(window.findChild<QPushButton*>()->text(), "C&onvertir");
  EXPECT_THAT(TimerShapes(), ElementsAre("2000 on", "200 off", "200 off", "50 off"));
  // The groups in their fixed order; a group without commands has no menu.
  const std::vector<std::string> order = {"&Archivo", "&Carpetas", "&Texto", "&Sonido", "Da&isy", "O&pciones", "A&yuda"};
  std::vector<std::string> titles = MenuTitles();
  EXPECT_THAT(titles, IsSupersetOf({"&Archivo", "O&pciones"}));
  std::vector<std::string> in_order;
  for (const std::string& title : order)
    if (std::find(titles.begin(), titles.end(), title) != titles.end()) in_order.push_back(title);
  EXPECT_EQ(titles, in_order);
  EXPECT_TRUE(fs::is_directory(root_ / "programa/Temp/TMP3Temp"));
}

// Two commands on one key would both stay silent (Qt calls the key
// ambiguous): a reader reaching the menus by keys only would lose both.
TEST_F(MainWindowTest, EveryCommandKeyBelongsToOneCommand) {
  MainWindow& window = Open();
  std::map<std::string, std::vector<std::string>> commands_by_key;
  for (QAction* action : window.findChildren<QAction*>()) {
    for (const QKeySequence& key : action->shortcuts())
      commands_by_key[key.toString().toStdString()].push_back(action->text().toStdString());
  }
  ASSERT_FALSE(commands_by_key.empty());
  for (const auto& [key, commands] : commands_by_key)
    EXPECT_EQ(commands.size(), 1u) << key << ": " << testing::PrintToString(commands);
}

// "Actualizar" rereads the settings and applies them to what exists: the
// display settings and the menu layout change, nothing is made twice.
TEST_F(MainWindowTest, ActualizarTwiceAppliesTheSettingsAndMakesNothingTwice) {
  MainWindow& window = Open();
  auto* lista = window.findChild<QListWidget*>();
  const int lines = lista->count();
  const auto lists = window.findChildren<QListWidget*>().size();
  std::vector<std::string> grouped;  // every command, menu by menu
  for (QAction* menu : window.menuBar()->actions())
    for (QAction* a : menu->menu()->actions())
      if (!a->isSeparator() && a->text() != "&Salir") grouped.push_back(a->text().toStdString());
  grouped.push_back("&Salir");
  WriteSettings(
      "[Varios]\nMostrarOrigen=2\nMostrarDestino=1\nMostrarTiposCopia=0\nMenuPrincipal=1\n");
  window.Actualizar();
  window.Actualizar();

  EXPECT_EQ(window.findChildren<QListWidget*>().size(), lists);
  EXPECT_EQ(lista->count(), lines);
  EXPECT_THAT(TimerShapes(), ElementsAre("2000 on", "200 off", "200 off", "50 off"));

  QLineEdit* origen = nullptr;
  QLineEdit* destino = nullptr;
  for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
    if (edit->accessibleName() == "Origen") origen = edit;
    if (edit->accessibleName() == "Destino") destino = edit;
  }
  ASSERT_TRUE(origen && destino);
  EXPECT_FALSE(origen->isVisible());
  EXPECT_TRUE(destino->isVisible());
  EXPECT_TRUE(destino->isReadOnly());
  EXPECT_FALSE(lista->isVisible());

  // One flat menu holding the same commands.
  ASSERT_THAT(MenuTitles(), ElementsAre("&Menú"));
  std::vector<std::string> commands;
  for (QAction* a : window.menuBar()->actions().front()->menu()->actions())
    if (!a->isSeparator()) commands.push_back(a->text().toStdString());
  EXPECT_EQ(commands, grouped);
  EXPECT_EQ(commands.front(), "&Actualizar");
  EXPECT_THAT(a11y::UnnamedControls(&window), IsEmpty());
}

// Closing empties the working folders and writes the instant-reading key.
TEST_F(MainWindowTest, CloseEmptiesTheWorkingFolders) {
  MainWindow& window = Open();
  const fs::path leftover = root_ / "programa/Temp/TMP3Temp/001.mp3";
  std::ofstream(leftover) << "x";
  window.close();
  EXPECT_FALSE(fs::exists(leftover));
  std::ifstream in(env_.settings_path);
  const std::string ini((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(ini.find("IniciarEnDaisyInstantaneo=0"), std::string::npos) << ini;
}

// The DAISY conversion until its room is built: the book's sound files go
// to the destination under numbered names.
class DaisyBookTrabajos : public TrabajosPendientes {
 public:
  uint64_t TamDeCopiaDaisy(const std::string&, const std::string&) override { return 0; }
  ResultadoDaisy ConvertirDaisy(const std::string&, const std::string& origen, const std::string& destino) override {
    ResultadoDaisy r{{}, "Libro", {}};
    for (const char* name : {"s0.mp3", "s1.mp3", "s2.mp3"})
      r.lista_copia.push_back(origen + "/" + name + "|" + destino + "/00" + name[1] + ".mp3");
    return r;
  }
};

// A book on a CD is first copied, through the program's file operations,
// into the empty default DAISY origin; the copy timer then copies the list
// while the window keeps answering, counting on the button, and the end cue
// closes it, giving the origin field back.
TEST_F(MainWindowTest, DaisyCdBookIsCopiedToTheOriginThenByTheCopyTimer) {
  const fs::path cd = root_ / "cd";
  const fs::path destino = root_ / "destino";
  fs::create_directories(cd);
  fs::create_directories(destino);
  std::ofstream(cd / "ncc.html") << "<html>\n<head>\n<title>Libro</title>\n</head>\n<body>\n</body>\n</html>\n";
  for (const char* name : {"s0.mp3", "s1.mp3", "s2.mp3"})
    std::ofstream(cd / name, std::ios::binary) << std::string("ID3\x03\0\0\0\0\0\0\xff\xfb\x90\0", 14) << name;
  std::ofstream(cd / "s0.wav", std::ios::binary) << std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24);
  std::ofstream(root_ / "mountinfo") << "1 0 254:1 / / rw - ext4 /dev/vda1 rw\n"
                                     << "2 1 11:0 / " << cd.string() << " ro - iso9660 /dev/sr0 ro\n";
  std::ofstream(root_ / "answers") << "";
  const std::vector<std::pair<const char*, fs::path>> stand_ins = {
      {"ORBALINE_MOUNTINFO", root_ / "mountinfo"}, {"ORBALINE_SYSFS", root_ / "no-sysfs"},
      {"ORBALINE_ANSWERS", root_ / "answers"},     {"ORBALINE_ASKED", root_ / "asked"},
      {"ORBALINE_CUE_LOG", root_ / "cues.log"}};
  for (const auto& [name, path] : stand_ins) setenv(name, path.c_str(), 1);
  WriteSettings("[Detalles de copia]\nReducirMP3=2\n[Varios]\nElimArchOrigen=0\n");

  MainWindow& window = Open(std::make_unique<DaisyBookTrabajos>());
  // "Apagar equipo al terminar" checked: the system is asked once, after the
  // end cue; its refusal is heard.
  int apagar = 0;
  window.SetApagarEquipo([&] {
    ++apagar;
    return false;
  });
  for (QAction* action : window.findChildren<QAction*>())
    if (action->text() == "Apagar e&quipo al terminar") action->setChecked(true);
  QLineEdit* origen = nullptr;
  for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
    if (edit->accessibleName() == "Origen") origen = edit;
    if (edit->accessibleName() == "Destino") edit->setText(QString::fromStdString(destino.string()));
  }
  ASSERT_NE(origen, nullptr);
  origen->setText(QString::fromStdString(cd.string()));
  window.findChild<QListWidget*>()->setCurrentRow(0);
  auto* boton = window.findChild<QPushButton*>();

  int probe_ticks = 0;
  std::vector<std::string> captions;
  QTimer probe;
  probe.setInterval(100);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    ++probe_ticks;
    captions.push_back(boton->text().toStdString());
  });
  probe.start();
  boton->click();
  const fs::path daisy_origin = root_ / "home/Documents/Mis libros para ORBALINE/Libros Daisy (Origen)";
  EXPECT_TRUE(fs::exists(daisy_origin / "s0.wav"));
  EXPECT_EQ(origen->text().toStdString(), daisy_origin.string());
  const bool ended = QTest::qWaitFor([&] { return boton->text() == "C&onvertir" && fs::exists(destino / "002.mp3"); }, 20000);
  for (const auto& [name, path] : stand_ins) unsetenv(name);

  ASSERT_TRUE(ended) << boton->text().toStdString();
  EXPECT_GE(probe_ticks, 2);  // the window kept answering during the copy
  EXPECT_THAT(captions, testing::Contains(testing::MatchesRegex("[123] de 3")));
  std::ifstream copied(destino / "001.mp3", std::ios::binary);
  EXPECT_THAT(std::string(std::istreambuf_iterator<char>(copied), {}), testing::EndsWith("s1.mp3"));
  EXPECT_EQ(origen->text().toStdString(), cd.string());
  EXPECT_TRUE(fs::exists(cd / "s0.wav"));  // the CD is only read
  std::ifstream cues(root_ / "cues.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(cues, line);)
    if (!line.empty()) lines.push_back(line);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_THAT(lines[lines.size() - 2], testing::HasSubstr("end-of-copy"));
  EXPECT_THAT(lines.back(), testing::HasSubstr("negative"));
  EXPECT_EQ(apagar, 1);
}

// In the default pair with archives going to the library, a book downloaded
// as a ZIP is asked about, unpacked into a library folder named after the
// archive (the archive gone from both places) and opened: its reading index
// is built.
TEST_F(MainWindowTest, DownloadedBookIsUnpackedIntoTheLibraryAndOpened) {
  DAISY_CORPUS_OR_SKIP(libro, "es-amis-bienvenida");
  if (platform::FindProgramInPath("unzip", platform::ProcessSearchPath()).empty()) GTEST_SKIP() << "no unzip";
  std::vector<text::books::EntradaZip> entradas;
  for (const auto& archivo : fs::directory_iterator(libro)) {
    std::ifstream in(archivo.path(), std::ios::binary);
    entradas.push_back({"libro/" + archivo.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {})});
  }
  const std::string zip = text::books::HacerZip(entradas);
  ASSERT_FALSE(zip.empty());
  std::ofstream(root_ / "answers") << "si\n";
  setenv("ORBALINE_ANSWERS", (root_ / "answers").c_str(), 1);
  setenv("ORBALINE_ASKED", (root_ / "asked").c_str(), 1);
  WriteSettings("[Varios]\nMoverComprimidos=2\n[Detalles de copia]\nSubcarpetaEnDestino=1\n");
  env_.search_path = platform::ProcessSearchPath();  // unzip
  MainWindow& window = Open();
  QAction* texto = nullptr;
  for (QAction* action : window.findChildren<QAction*>())
    if (action->text() == "Para libros en &texto") texto = action;
  ASSERT_NE(texto, nullptr);
  texto->trigger();  // the text default pair

  const fs::path documentos = root_ / "home/Documents";
  const fs::path biblioteca = documentos / "Mis libros para ORBALINE/Leer en formato DAISY";
  std::ofstream(documentos / "Bienvenida.zip", std::ios::binary) << zip;
  const bool abierto =
      QTest::qWaitFor([&] { return fs::exists(biblioteca / "Bienvenida/info_di/libdaisy.ini"); }, 20000);
  unsetenv("ORBALINE_ANSWERS");
  unsetenv("ORBALINE_ASKED");
  std::ifstream preguntas(root_ / "asked");
  const std::string asked(std::istreambuf_iterator<char>(preguntas), {});
  ASSERT_TRUE(abierto) << asked;
  EXPECT_THAT(asked, testing::HasSubstr("Bienvenida.zip:"));
  EXPECT_THAT(asked, testing::HasSubstr("¿Mover este archivo a Biblioteca DAISY para utilizar su contenido?"));
  EXPECT_TRUE(fs::exists(biblioteca / "Bienvenida/ncc.html"));
  EXPECT_FALSE(fs::exists(biblioteca / "Bienvenida.zip"));
  EXPECT_FALSE(fs::exists(documentos / "Bienvenida.zip"));
}

}  // namespace
}  // namespace app
