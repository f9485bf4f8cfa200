// The listening window over the real player (a fake sink that keeps time)
// and real 3 s MP3 files made by lame: resume, the next line at a file's
// end, the loop, R at a file's start, Space saving its place, an
// undecodable file, and the Yes answer with its line.
#include "app/window/confirme.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/a11y_check.h"
#include "app/dispatch/test_doubles.h"
#include "audio/lame_test_sound.h"
#include "platform/ini_file.h"
#include "platform/process_starter.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace app {
namespace {

namespace fs = std::filesystem;

class CuesContadas : public RecordingCues {
 public:
  void Affirmative() override { log += "+"; }
  void Negative() override { log += "-"; }
  std::string log;
};

class ConfirmeTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test_app::EnsureApplication();
    setenv("ORBALINE_AUDIO_SINK", "fakesink sync=true", 1);
    carpeta_ = fs::path(testing::TempDir()) / ("confirme_" + std::to_string(getpid()));
    fs::remove_all(carpeta_);
    fs::create_directories(carpeta_ / "destino");
    // One 3 s file made once, copied under ten numbers.
    const fs::path wav = carpeta_ / "tono.wav";
    const std::vector<unsigned char> datos = audio::SineWav(3.0);
    std::ofstream(wav, std::ios::binary).write(reinterpret_cast<const char*>(datos.data()), datos.size());
    const fs::path mp3 = carpeta_ / "tono.mp3";
    platform::ProcessSpec spec;
    spec.argv = {"lame", "--quiet", "-b", "32", wav.string(), mp3.string()};
    platform::Process lame;
    std::string error;
    ASSERT_TRUE(lame.Start(spec, error)) << error;
    lame.Wait();
    for (int i = 0; i < 10; ++i) fs::copy_file(mp3, carpeta_ / "destino" / ("000" + std::to_string(i) + ".mp3"));
    std::ofstream(carpeta_ / "destino/0010.mp3") << "ID3 and then no sound at all";
  }
  static void TearDownTestSuite() {
    unsetenv("ORBALINE_AUDIO_SINK");
    std::error_code ec;
    fs::remove_all(carpeta_, ec);
  }

  std::unique_ptr<Confirme> Abrir() {
    auto reproductor = std::make_unique<ReproductorSonido>();
    auto escucha = std::make_unique<Escucha>(ServiciosEscucha{cues_, *reproductor, ajustes_, Ini()},
                                             (carpeta_ / "PrbRed").string(), (carpeta_ / "destino").string());
    auto ventana = std::make_unique<Confirme>(std::move(reproductor), std::move(escucha), dialogs_);
    ventana->show();
    return ventana;
  }
  static std::string Ini() { return (carpeta_ / "orbaline.ini").string(); }
  // The share heard, as the label shows it ("37\t% leyendo"); -1 otherwise.
  static int PorCiento(const Confirme& v) {
    const QString texto = v.Etiqueta()->text();
    if (!texto.endsWith("\t% leyendo")) return -1;
    return texto.section('\t', 0, 0).toInt();
  }
  static void Tecla(Confirme& v, Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(v.Lista(), tecla, mods);
  }

  static fs::path carpeta_;
  CuesContadas cues_;
  RecordingDialogs dialogs_;
  Ajustes ajustes_;
};

fs::path ConfirmeTest::carpeta_;

TEST_F(ConfirmeTest, ListensByKeys) {
  ajustes_.NumUltRepSon = 3;
  ajustes_.PosUltRepSon = 2;
  const auto v = Abrir();
  EXPECT_THAT(a11y::UnnamedControls(v.get()), testing::IsEmpty());
  ASSERT_EQ(v->Lista()->count(), 11);
  EXPECT_EQ(v->Lista()->item(10)->text(), "10.mp3");
  EXPECT_EQ(v->Lista()->currentRow(), 3);
  EXPECT_EQ(v->Lista()->accessibleName(), "Eliminar hasta");
  QTRY_COMPARE_WITH_TIMEOUT(v->windowTitle().toStdString(), std::string(kEscuchaTituloEliminar), 1000);
  EXPECT_TRUE(v->Eliminar()->isVisible());

  // The resume line from its second; the next line when it ends.
  Tecla(*v, Qt::Key_Down);
  Tecla(*v, Qt::Key_Up);
  QTRY_VERIFY_WITH_TIMEOUT(PorCiento(*v) >= 0, 1000);
  EXPECT_GE(PorCiento(*v), 60);
  EXPECT_EQ(v->windowTitle().toStdString(), kEscuchaTituloLectura);
  EXPECT_FALSE(v->Eliminar()->isVisible());
  EXPECT_EQ(v->Lista()->accessibleName(), "Eliminar hasta");
  QTRY_COMPARE_WITH_TIMEOUT(v->Lista()->currentRow(), 4, 5000);
  EXPECT_LT(PorCiento(*v), 50);

  // B, B: back to the first point once past the second.
  Tecla(*v, Qt::Key_Home);
  QTRY_VERIFY_WITH_TIMEOUT(PorCiento(*v) >= 10, 5000);
  Tecla(*v, Qt::Key_B);
  QTRY_VERIFY_WITH_TIMEOUT(PorCiento(*v) >= 25, 5000);
  Tecla(*v, Qt::Key_B);
  const long long a = v->Reglas().PuntoA(), b = v->Reglas().PuntoB();
  EXPECT_GE(a, 1);
  EXPECT_GT(b, a);
  int mayor = 0;
  QTRY_VERIFY_WITH_TIMEOUT(([&] {
                             const int ahora = PorCiento(*v);
                             mayor = std::max(mayor, ahora);
                             return ahora < mayor - 5;
                           }()),
                           5000);
  EXPECT_EQ(v->Lista()->currentRow(), 0);
  Tecla(*v, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(cues_.log, "+");  // the points were set
  EXPECT_EQ(v->Reglas().PuntoB(), 0);

  // R at a file's start: its end, then the next line.
  Tecla(*v, Qt::Key_Down);
  Tecla(*v, Qt::Key_R);
  QTRY_COMPARE_WITH_TIMEOUT(v->Lista()->currentRow(), 2, 5000);

  // Space pauses and saves where.
  QTRY_VERIFY_WITH_TIMEOUT(PorCiento(*v) >= 40, 3000);
  Tecla(*v, Qt::Key_Space);
  {
    platform::IniFile ini(Ini());
    EXPECT_EQ(ini.ReadInteger("Varios", "NumUltRepSon", -9), 2);
    const int segundo = ini.ReadInteger("Varios", "PosUltRepSon", -9);
    EXPECT_TRUE(segundo == 1 || segundo == 2) << segundo;
    EXPECT_EQ(ajustes_.PosUltRepSon, segundo);
  }
  QTest::qWait(150);  // the label follows at the next tick
  const int parado = PorCiento(*v);
  QTest::qWait(300);
  EXPECT_EQ(PorCiento(*v), parado);
  Tecla(*v, Qt::Key_Space);
  QTRY_VERIFY_WITH_TIMEOUT(PorCiento(*v) > parado, 3000);

  // Escape stops; nothing open: the negative cue.
  Tecla(*v, Qt::Key_Escape);
  Tecla(*v, Qt::Key_Escape);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->Etiqueta()->text(), "Eliminar hasta");
  QTRY_VERIFY_WITH_TIMEOUT(v->Eliminar()->isVisible(), 1000);
  EXPECT_EQ(cues_.log, "++-");  // then both Escapes

  // An undecodable file: the negative cue once, nothing plays on.
  Tecla(*v, Qt::Key_End);
  EXPECT_EQ(cues_.log, "++--");
  QTest::qWait(300);
  EXPECT_EQ(cues_.log, "++--");
  EXPECT_EQ(v->Lista()->currentRow(), 10);
  EXPECT_TRUE(v->Reglas().Abierto().empty());
  EXPECT_TRUE(v->Eliminar()->isVisible());
}

// The tick runs while an arrow key is held: the line it moved to is the one
// played when the key comes up, not the line before.
TEST_F(ConfirmeTest, AHeldArrowKeyPlaysTheLineItMovedTo) {
  const auto v = Abrir();
  const int desde = v->Lista()->currentRow();
  QTest::keyPress(v->Lista(), Qt::Key_Down);
  QTest::qWait(200);
  QTest::keyRelease(v->Lista(), Qt::Key_Down);
  EXPECT_EQ(v->Lista()->currentRow(), desde + 1);
  EXPECT_EQ(v->Reglas().Linea(), desde + 1);
  QTRY_VERIFY_WITH_TIMEOUT(PorCiento(*v) >= 0, 1000);
  EXPECT_EQ(v->Lista()->currentRow(), desde + 1);
}

// "&Eliminar" answers Yes with the line chosen and the whole list.
TEST_F(ConfirmeTest, EliminarAnswersYesWithTheLine) {
  ajustes_.NumUltRepSon = 3;
  ajustes_.PosUltRepSon = 0;
  QTimer::singleShot(0, [] {
    auto* v = dynamic_cast<Confirme*>(QApplication::activeModalWidget());
    ASSERT_NE(v, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(v->Eliminar()->isVisible(), 1000);
    v->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(v));
    QTest::keyClick(v->Lista(), Qt::Key_E, Qt::AltModifier);  // the button clicks a moment later
    for (int i = 0; i < 100 && v->isVisible(); ++i) QTest::qWait(10);
    if (v->isVisible()) v->reject();
  });
  const ResultadoConfirme r =
      EscucharArchivos(nullptr, dialogs_, cues_, ajustes_, Ini(), (carpeta_ / "PrbRed").string(),
                       (carpeta_ / "destino").string());
  EXPECT_EQ(r.respuesta, Answer::kYes);
  EXPECT_EQ(r.linea, 3);
  ASSERT_EQ(r.lista.size(), 11u);
  EXPECT_EQ(fs::path(r.lista[3]).filename(), "0003.mp3");
}

}  // namespace
}  // namespace app
