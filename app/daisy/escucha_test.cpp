#include "app/daisy/escucha.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/orbaline_error.h"
#include "app/files/test_folder.h"
#include "platform/ini_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using audio::PlayerMode;

// A player whose clock the test moves: files named in `duraciones` open
// (with that length), others do not; every play records where it started.
class ReproductorGuionado : public ReproductorEscucha {
 public:
  bool Abrir(const std::string& ruta) override {
    Cerrar();
    const auto it = duraciones.find(fs::path(ruta).filename().string());
    if (it == duraciones.end()) return false;
    abierto = ruta;
    duracion = it->second;
    modo = PlayerMode::kStopped;
    return true;
  }
  void Cerrar() override {
    abierto.clear();
    modo = PlayerMode::kClosed;
    posicion = 0;
    fallo = false;
  }
  bool TocarDesde(long long ms) override {
    if (abierto.empty()) return false;
    desde.push_back(ms);
    posicion = ms;
    modo = PlayerMode::kPlaying;
    return true;
  }
  bool Tocar() override {
    if (modo != PlayerMode::kPaused) return false;
    modo = PlayerMode::kPlaying;
    return true;
  }
  bool Pausar() override {
    if (modo != PlayerMode::kPlaying) return false;
    modo = PlayerMode::kPaused;
    return true;
  }
  PlayerMode Modo() override { return modo; }
  bool Fallo() override { return fallo; }
  long long Posicion() override { return abierto.empty() ? -1 : posicion; }
  long long Duracion() override { return abierto.empty() ? -1 : duracion; }

  // The file plays to its end.
  void Terminar() {
    posicion = duracion;
    modo = PlayerMode::kStopped;
  }

  std::map<std::string, long long> duraciones;
  std::string abierto;
  long long duracion = -1;
  long long posicion = 0;
  PlayerMode modo = PlayerMode::kClosed;
  bool fallo = false;
  std::vector<long long> desde;
};

class ContarCues : public audio::Cues {
 public:
  void Tone(audio::CueKind, int, double) override {}
  void File(audio::CueKind, const std::string&) override {}
  void Beep(audio::CueKind) override {}
  int Volume() const override { return 4; }
  void SetVolume(int) override {}
  void Affirmative() override { log += "+"; }
  void Negative() override { log += "-"; }
  void EndOfCopy() override {}
  std::string log;
};

class EscuchaTest : public testing::Test {
 protected:
  // The volumes are those of a table of the test's own (the machine's /tmp
  // may be a RAM disk): one fixed disk, and a CD at cd/.
  void SetUp() override {
    fs::create_directories(folder_ / "destino");
    const std::string mountinfo = folder_.Write("mountinfo", "1 0 254:1 / / rw - ext4 /dev/vda1 rw\n"
                                                             "3 1 11:0 / " + (folder_ / "cd") +
                                                                 " ro - iso9660 /dev/sr0 ro\n");
    setenv("ORBALINE_MOUNTINFO", mountinfo.c_str(), 1);
    setenv("ORBALINE_SYSFS", (folder_ / "no-sysfs").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ORBALINE_MOUNTINFO");
    unsetenv("ORBALINE_SYSFS");
  }

  // 0000.mp3 ... 0009.mp3, 3 s each.
  void DiezArchivos() {
    for (int i = 0; i < 10; ++i) Mp3("destino", "000" + std::to_string(i) + ".mp3", 3000);
  }
  void Mp3(const std::string& carpeta, const std::string& nombre, long long duracion) {
    folder_.Write(carpeta + "/" + nombre, "mp3");
    reproductor_.duraciones[nombre] = duracion;
  }
  std::unique_ptr<Escucha> Abrir(const std::string& carpeta = "destino") {
    return std::make_unique<Escucha>(ServiciosEscucha{cues_, reproductor_, ajustes_, folder_ / "orbaline.ini"},
                                     folder_ / "PrbRed", folder_ / carpeta);
  }

  TestFolder folder_;
  ReproductorGuionado reproductor_;
  ContarCues cues_;
  Ajustes ajustes_;
};

TEST(NumeroDeArchivoTable, NumberAfterTheTitlePrefix) {
  const struct {
    const char* nombre;
    long long numero;
  } cases[] = {
      {"0005.mp3", 5},
      {"Libro - 0005.mp3", 5},
      {"12.mp3", 12},
      {"00000000.mp3", 0},
      {"El libro - parte - 3.mp3", -1},  // only the first " - " ends the title
      {" - 7.mp3", -1},                  // a " - " at the start is no title
      {"0005.MP3", -1},                  // the extension exactly
      {"0005.wav", -1},
      {"notas.mp3", -1},
      {"-5.mp3", -1},
      {".mp3", -1},
      {"1234567890123456789012.mp3", -1},
      {"000000000000000000000042.mp3", 42},
  };
  for (const auto& c : cases) EXPECT_EQ(NumeroDeArchivo(c.nombre), c.numero) << c.nombre;
}

// Numbered files in number order, whatever their padding or title, the
// others left out; each line is the number and the extension.
TEST_F(EscuchaTest, ListsNumberedMp3FilesInNumberOrder) {
  for (int i = 1; i <= 12; ++i) Mp3("destino", std::to_string(i) + ".mp3", 1000);
  for (const char* otro : {"notas.mp3", "0013.MP3", "0014.wav", "portada.jpg"}) folder_.Write(std::string("destino/") + otro, "x");
  fs::create_directories(folder_ / "destino/15.mp3");  // a folder
  const auto escucha = Abrir();
  const std::vector<std::string> lineas = {"1.mp3", "2.mp3", "3.mp3", "4.mp3",  "5.mp3",  "6.mp3",
                                           "7.mp3", "8.mp3", "9.mp3", "10.mp3", "11.mp3", "12.mp3"};
  EXPECT_EQ(escucha->Lineas(), lineas);
  ASSERT_EQ(escucha->Lista().size(), 12u);
  EXPECT_EQ(escucha->Lista()[1], folder_ / "destino/2.mp3");
  EXPECT_EQ(escucha->Lista()[9], folder_ / "destino/10.mp3");
  EXPECT_EQ(escucha->Titulo(), kEscuchaTitulo);
  EXPECT_EQ(escucha->Etiqueta(), kEscuchaEliminarHasta);
  EXPECT_EQ(escucha->TextoCancelar(), "&Cancelar");
  EXPECT_TRUE(escucha->EliminarDisponible());
}

TEST_F(EscuchaTest, PaddedAndTitledNamesKeepTheirOrder) {
  for (const char* n : {"Libro - 0010.mp3", "Libro - 0002.mp3", "0001.mp3", "Libro - 0001.mp3"}) Mp3("destino", n, 1000);
  const auto escucha = Abrir();
  EXPECT_EQ(escucha->Lineas(), (std::vector<std::string>{"1.mp3", "1.mp3", "2.mp3", "10.mp3"}));
  EXPECT_EQ(fs::path(escucha->Lista()[0]).filename(), "0001.mp3");
  EXPECT_EQ(fs::path(escucha->Lista()[1]).filename(), "Libro - 0001.mp3");
}

TEST_F(EscuchaTest, RefusedFolders) {
  fs::create_directories(folder_ / "vacio");
  folder_.Write("solo_texto/0001.txt", "x");
  Mp3("cd", "0001.mp3", 1000);
  const struct {
    const char* carpeta;
    const char* mensaje;
  } cases[] = {
      {"vacio", kEscuchaSinArchivos},
      {"solo_texto", kEscuchaSinArchivos},
      {"no_existe", kEscuchaSinArchivos},
      {"cd", kEscuchaUnidadNoValida},
  };
  for (const auto& c : cases) {
    try {
      Abrir(c.carpeta);
      ADD_FAILURE() << c.carpeta << " opened";
    } catch (const OrbalineError& e) {
      EXPECT_STREQ(e.what(), c.mensaje) << c.carpeta;
    }
  }
}

// The trial's folder, when it holds trial files, wins over the caller's:
// its two reductions and the unreduced sample, to listen to only.
TEST_F(EscuchaTest, TrialListsItsThreeSamplesWithoutEliminar) {
  DiezArchivos();
  for (const char* n : {"00000000.mp3", "00000001.mp3", "sin_red.mp3"}) Mp3("PrbRed", n, 3000);
  ajustes_.NumUltRepSon = 1;
  ajustes_.PosUltRepSon = 2;
  const auto escucha = Abrir();
  EXPECT_TRUE(escucha->Prueba());
  EXPECT_EQ(escucha->Lineas(), (std::vector<std::string>{"0.mp3", "1.mp3", "2.mp3"}));
  EXPECT_EQ(escucha->Lista()[2], folder_ / "PrbRed/sin_red.mp3");
  EXPECT_EQ(escucha->Titulo(), kEscuchaTituloPrueba);
  EXPECT_EQ(escucha->Etiqueta(), kEscuchaEscuchar);
  EXPECT_EQ(escucha->TextoCancelar(), "&Salir");
  EXPECT_FALSE(escucha->EliminarDisponible());

  escucha->Seleccionar(1);  // no resume in the trial
  escucha->Tick();
  EXPECT_EQ(reproductor_.desde, (std::vector<long long>{0}));
  EXPECT_EQ(escucha->Titulo(), kEscuchaTituloPrueba);
  reproductor_.Terminar();
  escucha->Tick();  // on to the unreduced sample
  EXPECT_EQ(reproductor_.abierto, folder_ / "PrbRed/sin_red.mp3");
  escucha->Escape();
  escucha->Tick();
  EXPECT_EQ(escucha->Etiqueta(), kEscuchaEscuchar);
  EXPECT_EQ(escucha->Titulo(), kEscuchaTituloPrueba);
  EXPECT_FALSE(escucha->EliminarDisponible());

  // A trial made from a WAV file keeps its unreduced sample too.
  fs::remove(folder_ / "PrbRed/sin_red.mp3");
  Mp3("PrbRed", "sin_red.wav", 3000);
  EXPECT_EQ(Abrir()->Lineas(), (std::vector<std::string>{"0.mp3", "1.mp3", "2.wav"}));
}

TEST_F(EscuchaTest, ResumeLineAndPoint) {
  const struct {
    int linea;
    int segundo;
    int seleccionada;   // at creation
    long long desde;    // when that line is selected
  } cases[] = {
      {3, 2, 3, 2000},  // inside the file
      {3, 5, 3, 1},     // past its end
      {3, 0, 3, 0},
      {3, -1, 3, 0},
      {12, 2, 0, 0},    // past the list
      {-1, 2, 0, 0},
  };
  DiezArchivos();
  for (const auto& c : cases) {
    ajustes_.NumUltRepSon = c.linea;
    ajustes_.PosUltRepSon = c.segundo;
    reproductor_.desde.clear();
    const auto escucha = Abrir();
    EXPECT_EQ(escucha->Linea(), c.seleccionada) << c.linea << " at " << c.segundo;
    escucha->Seleccionar(escucha->Linea());
    EXPECT_EQ(reproductor_.desde, (std::vector<long long>{c.desde})) << c.linea << " at " << c.segundo;
    escucha->Seleccionar(escucha->Linea() + 1);  // other lines from their start
    EXPECT_EQ(reproductor_.desde.back(), 0) << c.linea << " at " << c.segundo;
  }
}

// The tick: captions and the percentage while a file plays, the next line
// at a file's end (from its start, even the resume line), the last line
// staying, Escape closing the file and bringing "&Eliminar" back.
TEST_F(EscuchaTest, TickPlaysOnAndShowsWhereItIs) {
  DiezArchivos();
  ajustes_.NumUltRepSon = 9;
  ajustes_.PosUltRepSon = 1;
  const auto escucha = Abrir();
  escucha->Seleccionar(7);
  escucha->Tick();
  EXPECT_EQ(escucha->Titulo(), kEscuchaTituloLectura);
  EXPECT_FALSE(escucha->EliminarDisponible());
  reproductor_.posicion = 1000;
  escucha->Tick();
  EXPECT_EQ(escucha->Etiqueta(), "33\t% leyendo");

  reproductor_.Terminar();
  escucha->Tick();
  EXPECT_EQ(escucha->Linea(), 8);
  EXPECT_EQ(reproductor_.abierto, folder_ / "destino/0008.mp3");
  reproductor_.Terminar();
  escucha->Tick();
  EXPECT_EQ(escucha->Linea(), 9);
  EXPECT_EQ(reproductor_.desde, (std::vector<long long>{0, 0, 0}));
  reproductor_.Terminar();
  escucha->Tick();
  EXPECT_EQ(escucha->Linea(), 9);
  EXPECT_EQ(escucha->Etiqueta(), "100\t% leyendo");
  EXPECT_EQ(reproductor_.modo, PlayerMode::kStopped);

  escucha->Escape();
  EXPECT_EQ(escucha->Etiqueta(), kEscuchaEliminarHasta);
  EXPECT_EQ(reproductor_.modo, PlayerMode::kClosed);
  escucha->Tick();
  EXPECT_EQ(escucha->Titulo(), kEscuchaTituloEliminar);
  EXPECT_TRUE(escucha->EliminarDisponible());
  escucha->Escape();  // nothing open
  EXPECT_EQ(cues_.log, "+-");
}

TEST_F(EscuchaTest, SpacePausesSavingLineAndSecond) {
  DiezArchivos();
  const auto escucha = Abrir();
  escucha->Espacio();  // nothing open: nothing saved
  EXPECT_FALSE(fs::exists(folder_ / "orbaline.ini"));
  escucha->Seleccionar(4);
  reproductor_.posicion = 2700;
  escucha->Espacio();
  EXPECT_EQ(reproductor_.modo, PlayerMode::kPaused);
  {
    platform::IniFile ini(folder_ / "orbaline.ini");
    EXPECT_EQ(ini.ReadInteger("Varios", "PosUltRepSon", -9), 2);
    EXPECT_EQ(ini.ReadInteger("Varios", "NumUltRepSon", -9), 4);
  }
  EXPECT_EQ(ajustes_.PosUltRepSon, 2);
  EXPECT_EQ(ajustes_.NumUltRepSon, 4);
  escucha->Espacio();
  EXPECT_EQ(reproductor_.modo, PlayerMode::kPlaying);

  // The point kept is where the next selection of that line starts.
  escucha->Seleccionar(5);
  escucha->Seleccionar(4);
  EXPECT_EQ(reproductor_.desde.back(), 2000);

  // At the end of the last line Space plays it again from the top.
  escucha->Seleccionar(9);
  reproductor_.Terminar();
  escucha->Tick();
  escucha->Espacio();
  EXPECT_EQ(reproductor_.desde.back(), 0);
  EXPECT_EQ(reproductor_.modo, PlayerMode::kPlaying);
}

TEST_F(EscuchaTest, LoopBetweenBAndB) {
  DiezArchivos();
  const auto escucha = Abrir();
  escucha->B(true);  // nothing set
  escucha->Seleccionar(0);
  reproductor_.posicion = 500;
  escucha->B(false);
  reproductor_.posicion = 1200;
  escucha->B(false);
  EXPECT_EQ(escucha->PuntoA(), 500);
  EXPECT_EQ(escucha->PuntoB(), 1200);
  reproductor_.posicion = 1150;
  escucha->Tick();
  EXPECT_EQ(reproductor_.desde.size(), 1u);
  reproductor_.posicion = 1250;
  escucha->Tick();
  EXPECT_EQ(reproductor_.desde.back(), 500);
  EXPECT_EQ(reproductor_.modo, PlayerMode::kPlaying);
  reproductor_.posicion = 1250;
  escucha->Tick();
  EXPECT_EQ(reproductor_.desde, (std::vector<long long>{0, 500, 500}));

  escucha->B(true);
  EXPECT_EQ(escucha->PuntoA(), 0);
  EXPECT_EQ(escucha->PuntoB(), 0);
  EXPECT_EQ(cues_.log, "-+");

  // Selecting a line clears the points too.
  escucha->B(false);
  reproductor_.posicion = 1300;
  escucha->B(false);
  escucha->Seleccionar(1);
  EXPECT_EQ(escucha->PuntoA(), 0);
  EXPECT_EQ(escucha->PuntoB(), 0);
}

TEST_F(EscuchaTest, SkipsAHundredthForwardAndBack) {
  DiezArchivos();
  const struct {
    const char* tecla;
    long long posicion;
    long long desde;
  } cases[] = {
      {"A", 1000, 1030},
      {"A", 2980, 0},     // past the end: back to the start
      {"R", 1000, 970},
      {"R", 0, 3000},     // before the start: the end
      {"R", 20, 3000},
  };
  const auto escucha = Abrir();
  escucha->A();  // nothing open
  escucha->Seleccionar(0);
  for (const auto& c : cases) {
    reproductor_.posicion = c.posicion;
    c.tecla[0] == 'A' ? escucha->A() : escucha->R();
    EXPECT_EQ(reproductor_.desde.back(), c.desde) << c.tecla << " at " << c.posicion;
  }
  // R at the start: the file ends at once, and the tick moves on.
  reproductor_.Terminar();
  escucha->Tick();
  EXPECT_EQ(escucha->Linea(), 1);
}

// A missing or undecodable file: the negative cue, nothing playing, and no
// tick moving on or trying again.
TEST_F(EscuchaTest, UnplayableFilesStopThere) {
  DiezArchivos();
  folder_.Write("destino/0010.mp3", "not sound");  // the player refuses it
  const auto escucha = Abrir();
  fs::remove(folder_ / "destino/0002.mp3");
  escucha->Seleccionar(2);
  EXPECT_EQ(cues_.log, "-");
  escucha->Seleccionar(10);
  EXPECT_EQ(cues_.log, "--");
  EXPECT_TRUE(escucha->Abierto().empty());
  for (int i = 0; i < 3; ++i) escucha->Tick();
  EXPECT_EQ(cues_.log, "--");
  EXPECT_TRUE(reproductor_.desde.empty());
  EXPECT_TRUE(escucha->EliminarDisponible());

  // One that breaks while playing.
  escucha->Seleccionar(5);
  reproductor_.fallo = true;
  reproductor_.modo = PlayerMode::kStopped;
  escucha->Tick();
  escucha->Tick();
  EXPECT_EQ(cues_.log, "---");
  EXPECT_EQ(escucha->Linea(), 5);
  EXPECT_TRUE(escucha->Abierto().empty());
  EXPECT_EQ(reproductor_.desde.size(), 1u);
}

}  // namespace
}  // namespace app
