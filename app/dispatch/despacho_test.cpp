#include "app/dispatch/despacho.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/dispatch/conversion_list.h"
#include "app/dispatch/folder_cleanup.h"
#include "app/dispatch/test_doubles.h"
#include "app/files/test_folder.h"
#include "app/settings/settings_paths.h"
#include "platform/ini_file.h"
#include "platform/volumes.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The later conversions, recording each call in order. The DAISY conversion
// hands back a copy list of the numbered files it was told to make.
class RecordingTrabajos : public Trabajos {
 public:
  // Each override appends a fixed tag to calls, so a case can check which conversions ran and in
  // what order.
  void Braille(const std::string&, const std::string&) override { calls.push_back("Braille"); }
  void TextoAAnsi(const std::string&, const std::string&) override { calls.push_back("ANSI"); }
  void CambiarFormatoSonido(const std::string&, const std::string&) override { calls.push_back("Sonido"); }
  // The third argument is the speech line the dispatcher chose, such as "Mujer vel normal". The
  // origin is kept so the CD cases can check which folder was spoken from.
  void TextoAVoz(const std::string& origen, const std::string&, const std::string& linea) override {
    calls.push_back("Voz " + linea);
    origen_voz = origen;
  }
  // Hands back the preset voz, so a case decides the copy list, whether the origin is kept and the
  // error shown after the copy.
  ResultadoVoz MoverResultadosVoz(const std::string&) override {
    calls.push_back("Mover");
    return voz;
  }
  void Descomprimir(const std::string&, const std::string&) override { calls.push_back("Descomprimir"); }
  void RecuperarDescargas() override { calls.push_back("Recuperar"); }
  // The size returned here is compared with the destination's free space; a case sets it to 2^62
  // to force the "Espacio insuficiente" refusal.
  uint64_t TamDeCopiaDaisy(const std::string&, const std::string&) override {
    calls.push_back("Tam");
    return tam;
  }
  std::string TituloDeLibro(const std::string&) override {
    calls.push_back("Titulo");
    return titulo;
  }
  void ReducirMP3(const std::string&, int calidad) override { calls.push_back("Reducir " + std::to_string(calidad)); }
  void FusionarNcc(const std::vector<std::string>& nccs, const std::string& salida) override {
    calls.push_back("Fusionar " + std::to_string(nccs.size()) + " " + fs::path(salida).filename().string());
  }
  // The files in crear are written before the list is returned, so the copy list's sources exist
  // when the copy loop reaches them; the returned title is titulo.
  ResultadoDaisy ConvertirDaisy(const std::string& ncc, const std::string&, const std::string&) override {
    calls.push_back("Convertir " + fs::path(ncc).filename().string());
    for (const auto& [path, content] : crear) {
      fs::create_directories(fs::path(path).parent_path());
      std::ofstream(path, std::ios::binary) << content;
    }
    return {lista, titulo, {}};
  }
  // An empty group means no group was chosen; in the DAISY cases Titulo is then never asked for.
  std::string GrupoElegido() override { return grupo; }
  bool LibroEnGrupo(const std::string&) override { return en_grupo; }

  std::vector<std::string> calls;
  std::string origen_voz;
  ResultadoVoz voz;
  uint64_t tam = 1000;
  // The '=' and the newline let the history case show how the title becomes a key: both turn into
  // spaces, giving "El libro   uno segunda línea".
  std::string titulo = "El libro = uno\nsegunda línea";
  std::string grupo;
  bool en_grupo = true;
  std::vector<std::string> lista;
  // Pairs of path and content.
  std::vector<std::pair<std::string, std::string>> crear;  // files the conversion makes
};

class DespachoTest : public ::testing::Test {
 protected:
  // The working folders sit under prog: their temp folder is prog/Temp/ and their speech folder is
  // prog/Temp/TMP3Temp/, as the paths the cases write show. SonDef 6 is the wave form the
  // end-of-copy case expects from the cues.
  DespachoTest() : carpetas_(CarpetasDeTrabajoEn(dir_ / "prog")) {
    ventana_.origen = dir_ / "origen";
    ventana_.destino = dir_ / "destino";
    ventana_.lineas = ListaConversiones(true);
    fs::create_directories(dir_ / "origen");
    fs::create_directories(dir_ / "daisy_origen");
    ajustes_.SonDef = 6;
  }

  // lame_ and apagar_ are copied into the environment here, so a case must set them before calling
  // Make. The null file services and the empty drive-type function mean origins are judged by the
  // platform and a CD copy is not available.
  Despacho Make(Trabajos& trabajos) {
    return Despacho(EntornoDespacho{dialogs_, cues_, waiter_, trabajos, ajustes_, nullptr,
                                    dir_ / "prog/orbaline.ini", dir_ / "data/orb_hst.txt", carpetas_,
                                    dir_ / "daisy_origen", dir_ / "textos", lame_, apagar_, {}});
  }

  // Writes mp3 sound files with fixed bytes and texts. With nccs 3 it writes ncc.html,
  // ncc00001.html and ncc00002.html, which the DAISY branch merges into one.
  void Book(int mp3, int texts, int nccs = 1) {
    const std::string sound("ID3\x03\0\0\0\0\0\0\xff\xfb\x90\0", 14);
    for (int i = 0; i < mp3; ++i) dir_.Write("origen/s" + std::to_string(i) + ".mp3", sound);
    for (int i = 0; i < texts; ++i) dir_.Write("origen/t" + std::to_string(i) + ".txt", "Texto.\r\n");
    const std::string ncc = "<html>\n<head>\n<title>Libro</title>\n</head>\n<body>\n</body>\n</html>\n";
    if (nccs > 0) dir_.Write("origen/ncc.html", ncc);
    for (int i = 1; i < nccs; ++i) dir_.Write("origen/ncc0000" + std::to_string(i) + ".html", ncc);
  }

  // The message of the failure, or "".
  std::string Click(Despacho& despacho) {
    // Only OrbalineError is caught, so any other exception fails the case.
    try {
      despacho.CB1Click(ventana_);
      return "";
    } catch (const OrbalineError& e) {
      return e.what();
    }
  }

  // Esperar lets the copy under way finish before the next tick. The cap of 100 ticks stops a loop
  // that never reports its end.
  void RunCopy(Despacho& despacho) {
    for (int ticks = 0; !despacho.CopiarArchivos(ventana_); ++ticks) {
      ASSERT_LT(ticks, 100) << "the copy never ends";
      despacho.Copia().Esperar();
    }
  }

  TestFolder dir_;
  CarpetasDeTrabajo carpetas_;
  RecordingCues cues_;
  RecordingDialogs dialogs_;
  JoiningWaiter waiter_;
  Ajustes ajustes_;
  bool lame_ = false;
  std::function<void()> apagar_;
  Ventana ventana_;
};

TEST_F(DespachoTest, LineAndOriginChooseTheConversion) {
  const struct {
    int linea, mp3, texts;
    const char* boton;
    std::vector<std::string> calls;
  } cases[] = {
      {6, 0, 1, kCaptionConvertir, {"Braille"}},
      {5, 0, 1, kCaptionConvertir, {"ANSI"}},
      {7, 5, 0, kCaptionConvertir, {"Sonido"}},
      {3, 2, 20, kCaptionConvertir, {"Descomprimir", "Voz Mujer vel normal", "Recuperar"}},
      {-1, 2, 20, kCaptionConvertir, {"Descomprimir", "Voz Hombre vel normal", "Recuperar"}},
      {0, 1, 3, kCaptionConvertir, {"Descomprimir", "Voz Hombre vel normal", "Recuperar"}},
      {3, 3, 0, kCaptionConvertir, {"Descomprimir", "Tam", "Convertir ncc.html", "Recuperar"}},
      {2, 0, 1, kCaptionMover, {"Mover"}},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_ / "origen");
    Book(c.mp3, c.texts, c.linea == 3 && c.mp3 == 3 ? 1 : 0);
    RecordingTrabajos trabajos;
    Despacho despacho = Make(trabajos);
    ventana_.linea = c.linea;
    ventana_.boton = c.boton;
    EXPECT_EQ(Click(despacho), "");
    EXPECT_EQ(trabajos.calls, c.calls) << c.linea << " " << c.mp3;
    EXPECT_TRUE(ventana_.vigilancia);
    // Even a click made with the "Mover" caption leaves the button back at Convertir.
    EXPECT_EQ(ventana_.boton, kCaptionConvertir);
    // Stops any copy the case started, so the next case begins with an idle loop.
    despacho.DetenerCopia(ventana_, false);
  }
  // After the runs, the settings file holds "0" for IniciarEnDaisyInstantaneo.
  platform::IniFile ini(dir_ / "prog/orbaline.ini");
  EXPECT_EQ(ini.ReadString(kVarios, "IniciarEnDaisyInstantaneo", "?"), "0");
}

// The pending conversions report every line as unavailable. The device watch must still come back
// on, and no copy timer is left running.
TEST_F(DespachoTest, UnbuiltConversionsSaySoAndTheDeviceWatchComesBack) {
  Book(3, 0);
  TrabajosPendientes pendientes;
  Despacho despacho = Make(pendientes);
  for (int linea : {0, 1, 5, 6, 7}) {
    ventana_.linea = linea;
    EXPECT_EQ(Click(despacho), kConversionNoDisponible) << linea;
    EXPECT_TRUE(ventana_.vigilancia);
    EXPECT_FALSE(ventana_.temporizador_copia);
  }
  dir_.Write("origen/descarga.zip", "PK");
  ventana_.linea = 1;
  EXPECT_EQ(Click(despacho), kConversionNoDisponible);
}

// Each case gives the message and the exact order of calls after Descomprimir: space check, group
// title, reduction, merge or conversion, and download recovery. Recuperar still runs after a
// refusal by question, but not after an error.
TEST_F(DespachoTest, DaisyBranchInOrder) {
  const uint64_t huge = uint64_t{1} << 62;
  const struct {
    const char* what;
    int mp3, nccs, reducir, calidad;
    bool lame;
    std::vector<Answer> answers;
    uint64_t tam;
    std::string grupo;
    bool en_grupo;
    std::vector<std::string> lineas;  // the window's list
    std::string message;
    std::vector<std::string> calls;   // after "Descomprimir"
    std::vector<std::string> asked;
  } cases[] = {
      {"no space", 3, 1, 2, 0, false, {}, huge, "", true, ListaConversiones(true),
       "Espacio insuficiente en destino", {"Tam"}, {}},
      {"not in group", 3, 1, 2, 0, false, {}, 10, "Viaje", false, ListaConversiones(true),
       "El libro \"El libro = uno\nsegunda línea\" no forma parte del Grupo que ha decidido copiar\n(Viaje)",
       {"Tam", "Titulo"}, {}},
      {"too few files", 1, 1, 2, 0, false, {}, 10, "", true, ListaConversiones(false),
       "Error: faltan algunos archivos en el libro DAISY", {"Tam"}, {}},
      {"no ncc", 3, 0, 2, 0, false, {}, 10, "", true, ListaConversiones(true),
       "Error: no encuentro archivo NCC.HTML en " + (dir_ / "origen"), {"Tam"}, {}},
      {"asked yes, eighth", 3, 1, 0, 0, true, {Answer::kYes}, 10, "Viaje", true, ListaConversiones(true), "",
       {"Tam", "Titulo", "Reducir 0", "Convertir ncc.html", "Recuperar"},
       {"¿Reducir a una 8ª parte del original el tamaño de los archivos de sonido?"}},
      {"asked no, fourth", 3, 1, 0, 1, true, {Answer::kNo}, 10, "", true, ListaConversiones(true), "",
       {"Tam", "Convertir ncc.html", "Recuperar"},
       {"¿Reducir a una 4ª parte del original el tamaño de los archivos de sonido?"}},
      {"asked, cancelled", 3, 1, 0, 0, true, {Answer::kCancel}, 10, "", true, ListaConversiones(true), "",
       {"Tam", "Recuperar"}, {"¿Reducir a una 8ª parte del original el tamaño de los archivos de sonido?"}},
      {"always reduce", 3, 1, 1, 0, true, {}, 10, "", true, ListaConversiones(true), "",
       {"Tam", "Reducir 0", "Convertir ncc.html", "Recuperar"}, {}},
      {"never reduce", 3, 1, 2, 0, true, {}, 10, "", true, ListaConversiones(true), "",
       {"Tam", "Convertir ncc.html", "Recuperar"}, {}},
      {"no lame", 3, 1, 0, 0, false, {}, 10, "", true, ListaConversiones(true), "",
       {"Tam", "Convertir ncc.html", "Recuperar"}, {}},
      {"merged", 3, 3, 2, 0, false, {}, 10, "", true, ListaConversiones(true), "",
       {"Tam", "Fusionar 3 tmpncc.html", "Convertir tmpncc.html", "Recuperar"}, {}},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_ / "origen");
    Book(c.mp3, 0, c.nccs);
    RecordingTrabajos trabajos;
    trabajos.tam = c.tam;
    trabajos.grupo = c.grupo;
    trabajos.en_grupo = c.en_grupo;
    // The title stays empty unless a group is chosen, so only the group cases see it.
    trabajos.titulo.clear();
    if (!c.grupo.empty()) trabajos.titulo = "El libro = uno\nsegunda línea";
    ajustes_.ReducirMP3 = c.reducir;
    ajustes_.CalidadReduccion = static_cast<uint8_t>(c.calidad);
    // The dispatcher may change this setting during the run; the check below requires it to be
    // true again afterwards.
    ajustes_.ConfirmarEliminacionAlCopiar = true;
    lame_ = c.lame;
    dialogs_.answers = c.answers;
    dialogs_.asked.clear();
    Despacho despacho = Make(trabajos);
    ventana_.lineas = c.lineas;
    ventana_.linea = 0;
    EXPECT_EQ(Click(despacho), c.message) << c.what;
    std::vector<std::string> expected = {"Descomprimir"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(trabajos.calls, expected) << c.what;
    EXPECT_EQ(dialogs_.asked, c.asked) << c.what;
    EXPECT_TRUE(ajustes_.ConfirmarEliminacionAlCopiar) << c.what;  // back after the run
    // Whatever happens in the branch, the window title is reset to the program's plain name.
    EXPECT_EQ(ventana_.titulo, "ORBALINE") << c.what;
    EXPECT_TRUE(ventana_.vigilancia) << c.what;
    despacho.DetenerCopia(ventana_, false);
  }
}

TEST_F(DespachoTest, DaisyCopyEndsWithCueHistoryTidyFoldersAndMessages) {
  Book(3, 0);
  ajustes_.ElimArchOrigen = true;
  ajustes_.ReducirMP3 = 2;
  RecordingTrabajos trabajos;
  for (const char* n : {"001.mp3", "002.mp3", "003.mp3"}) {
    const std::string source = carpetas_.voz + n;
    trabajos.crear.push_back({source, n});
    trabajos.lista.push_back(source + "|" + (dir_ / ("destino/" + std::string(n))));
  }
  // An empty subfolder of the speech folder must be gone after the tidy-up.
  fs::create_directories(carpetas_.voz + "vacia");
  // "Apagar equipo al terminar": the computer goes off once, after the
  // end cue and the messages.
  std::vector<std::string> apagado;
  // Records the cue count and the number of boxes shown at the moment of shutdown, which proves it
  // came after the end cue and the pending message.
  apagar_ = [&] {
    apagado.push_back("cues " + std::to_string(cues_.end_of_copy) + ", boxes " + std::to_string(dialogs_.asked.size()));
  };
  Despacho despacho = Make(trabajos);
  ventana_.linea = 0;
  ventana_.titulo = "ORBALINE - El libro";
  ventana_.mensajes_pendientes = {"Libro copiado."};
  ventana_.apagar_al_terminar = true;
  ASSERT_EQ(Click(despacho), "");
  EXPECT_TRUE(ventana_.temporizador_copia);
  // The copy timer ticks every 200 ms.
  EXPECT_EQ(ventana_.intervalo_copia, 200);

  platform::IniFile history(dir_ / "data/orb_hst.txt");
  // The history is written at the click, before any file is copied, keyed by the cleaned title and
  // holding the window title.
  EXPECT_EQ(history.ReadString(kHistoricoDaisyLeidos, "El libro   uno segunda línea", ""), "ORBALINE - El libro");

  // A stray file in the temp folder must be removed by the tidy-up at the end.
  dir_.Write("prog/Temp/sobra.tmp", "x");
  RunCopy(despacho);
  // One progress tone for each of the three copied files.
  EXPECT_EQ(cues_.progress_hz.size(), 3u);
  EXPECT_EQ(cues_.last_wave_form, 6);
  EXPECT_EQ(cues_.end_of_copy, 1);
  EXPECT_EQ(ventana_.boton, kCaptionConvertir);
  EXPECT_FALSE(ventana_.temporizador_copia);
  EXPECT_TRUE(ventana_.enfocar_boton);
  EXPECT_EQ(dir_.Read("destino/002.mp3"), "002.mp3");
  EXPECT_FALSE(dir_.Has("prog/Temp/sobra.tmp"));
  EXPECT_FALSE(fs::exists(carpetas_.voz + "vacia"));
  EXPECT_FALSE(dir_.Has("origen/s0.mp3"));  // `ElimArchOrigen`
  EXPECT_EQ(dialogs_.asked, std::vector<std::string>{"Libro copiado."});
  EXPECT_TRUE(ventana_.mensajes_pendientes.empty());
  EXPECT_EQ(trabajos.calls.back(), "Recuperar");
  EXPECT_EQ(apagado, std::vector<std::string>{"cues 1, boxes 1"});
}

// "Mover": the converter's files go through the copy loop; the texts of the
// origin go only once all are copied, and never after an unfinished run.
TEST_F(DespachoTest, SpeechResultsMoveThroughTheCopyLoopBeforeTheOriginGoes) {
  const struct {
    bool conservar;
    std::string error;
  } cases[] = {{false, ""}, {true, "Error: Vorandel no terminó"}};
  for (const auto& c : cases) {
    Book(0, 2);
    ajustes_.ElimArchOrigen = true;
    RecordingTrabajos trabajos;
    // The copy list starts empty and is filled below. Whether the origin is kept and the error are
    // set per case.
    trabajos.voz = {{}, c.conservar, c.error};
    for (const char* n : {"00000000.mp3", "00000001.mp3"}) {
      const std::string source = carpetas_.voz + "t0/" + n;
      dir_.Write("prog/Temp/TMP3Temp/t0/" + std::string(n), n);
      trabajos.voz.lista_copia.push_back(source + "|" + (dir_ / ("destino/" + std::string(n))));
    }
    Despacho despacho = Make(trabajos);
    ventana_.linea = 3;
    ventana_.boton = kCaptionMover;
    dialogs_.asked.clear();
    ASSERT_EQ(Click(despacho), "");
    EXPECT_TRUE(ventana_.temporizador_copia);
    // ElimArchOrigen is on, but the origin's texts stay until the copy ends.
    EXPECT_TRUE(dir_.Has("origen/t0.txt"));  // not before the copy
    RunCopy(despacho);
    EXPECT_EQ(dir_.Read("destino/00000001.mp3"), "00000001.mp3");
    EXPECT_EQ(ventana_.boton, kCaptionConvertir);
    // The texts are removed only in the finished run. The run that keeps the origin leaves them
    // and shows its error once.
    EXPECT_EQ(dir_.Has("origen/t0.txt"), c.conservar) << c.error;
    EXPECT_EQ(dialogs_.asked, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  }
}

TEST_F(DespachoTest, FailedCopiesAreListedOnceAndNothingIsTidied) {
  Book(3, 0);
  ajustes_.ElimArchOrigen = true;
  ajustes_.ReducirMP3 = 2;
  RecordingTrabajos trabajos;
  // The conversion also leaves a file in the temp folder, which must survive because one copy
  // failed.
  trabajos.crear = {{carpetas_.voz + "002.mp3", "2"}, {carpetas_.temp + "guardar.tmp", "x"}};
  // The first source is never created, so its copy fails while the second succeeds.
  trabajos.lista = {(dir_ / "prog/Temp/TMP3Temp/falta.mp3") + "|" + (dir_ / "destino/falta.mp3"),
                    carpetas_.voz + "002.mp3|" + (dir_ / "destino/002.mp3")};
  Despacho despacho = Make(trabajos);
  ventana_.linea = 0;
  ASSERT_EQ(Click(despacho), "");
  RunCopy(despacho);
  EXPECT_EQ(cues_.end_of_copy, 1);
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  // The failed file is listed once, with the reason, in a single box.
  EXPECT_EQ(dialogs_.asked[0], "No se han copiado estos archivos:\n" + (dir_ / "prog/Temp/TMP3Temp/falta.mp3") +
                                   ": no se encuentra el archivo o la carpeta");
  EXPECT_TRUE(dir_.Has("prog/Temp/guardar.tmp"));
  EXPECT_TRUE(dir_.Has("origen/s0.mp3"));
  EXPECT_EQ(dir_.Read("destino/002.mp3"), "2");
}

TEST_F(DespachoTest, CdBookIsCopiedToTheDaisyOriginAndTheFieldComesBack) {
  Book(3, 0);
  dir_.Write("origen/audio.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24));
  ajustes_.ReducirMP3 = 2;
  RecordingTrabajos trabajos;
  trabajos.lista = {(dir_ / "daisy_origen/s0.mp3") + "|" + (dir_ / "destino/s0.mp3")};
  NoProgress progress;
  const FileOperationServices operaciones{dialogs_, waiter_, progress};
  Despacho despacho(EntornoDespacho{dialogs_, cues_, waiter_, trabajos, ajustes_, &operaciones,
                                    dir_ / "prog/orbaline.ini", dir_ / "data/orb_hst.txt", carpetas_,
                                    dir_ / "daisy_origen", dir_ / "textos", /*lame_disponible=*/true, {},
                                    [this](const std::string& path) {
                                      // Any path under the origin reports as a CD-ROM drive, every
                                      // other path as a fixed drive.
                                      return path.rfind(dir_ / "origen", 0) == 0 ? platform::kDriveCdRom
                                                                                : platform::kDriveFixed;
                                    }});
  ventana_.linea = 0;
  ajustes_.ReducirMP3 = 0;
  // With ReducirMP3 0 and lame on, the reduction question comes; cancelling it leaves the CD
  // already copied but starts no copy loop.
  dialogs_.answers = {Answer::kCancel};  // the copy goes no further: the field comes back at once
  ASSERT_EQ(Click(despacho), "");
  EXPECT_EQ(ventana_.origen, dir_ / "origen");
  EXPECT_TRUE(dir_.Has("daisy_origen/ncc.html"));
  EXPECT_FALSE(despacho.Copia().Activo());
  EliminarArchivos(dir_ / "daisy_origen");

  ajustes_.ReducirMP3 = 2;
  ASSERT_EQ(Click(despacho), "");
  // During the copy the origin field shows the DAISY origin folder; the sound file went there too.
  EXPECT_EQ(ventana_.origen, dir_ / "daisy_origen");
  EXPECT_TRUE(dir_.Has("daisy_origen/ncc.html"));
  EXPECT_TRUE(dir_.Has("daisy_origen/audio.wav"));
  RunCopy(despacho);
  // When the copy ends, the field is back on the CD's folder.
  EXPECT_EQ(ventana_.origen, dir_ / "origen");
  EXPECT_TRUE(dir_.Has("origen/audio.wav"));  // the CD itself is never touched
}

// Texts on a CD are spoken from a copy in the DAISY origin folder; the field
// comes back once the job's copy ends. An empty CD is refused.
TEST_F(DespachoTest, CdTextsAreSpokenFromTheDaisyOrigin) {
  dir_.Write("origen/cap1.txt", "Uno.\r\n");
  RecordingTrabajos trabajos;
  NoProgress progress;
  const FileOperationServices operaciones{dialogs_, waiter_, progress};
  Despacho despacho(EntornoDespacho{dialogs_, cues_, waiter_, trabajos, ajustes_, &operaciones,
                                    dir_ / "prog/orbaline.ini", dir_ / "data/orb_hst.txt", carpetas_,
                                    dir_ / "daisy_origen", dir_ / "textos", false, {},
                                    [this](const std::string& path) {
                                      return path.rfind(dir_ / "origen", 0) == 0 ? platform::kDriveCdRom
                                                                                : platform::kDriveFixed;
                                    }});
  ventana_.linea = 3;
  ASSERT_EQ(Click(despacho), "");
  // The speech conversion reads from the DAISY origin copy, not from the CD itself.
  EXPECT_EQ(trabajos.origen_voz, dir_ / "daisy_origen");
  EXPECT_EQ(ventana_.origen, dir_ / "daisy_origen");
  EXPECT_EQ(dir_.Read("daisy_origen/cap1.txt"), "Uno.\r\n");

  dir_.Write("prog/Temp/TMP3Temp/cap1/001.mp3", "1");
  trabajos.voz.lista_copia = {carpetas_.voz + "cap1/001.mp3|" + (dir_ / "destino/00000000.mp3")};
  ventana_.boton = kCaptionMover;
  // A second click with the "Mover" caption moves the speech results; the field returns only once
  // that copy ends.
  ASSERT_EQ(Click(despacho), "");
  RunCopy(despacho);
  EXPECT_EQ(ventana_.origen, dir_ / "origen");
  EXPECT_TRUE(dir_.Has("origen/cap1.txt"));  // the CD itself is never touched

  EliminarArchivos(dir_ / "daisy_origen");
  fs::remove(dir_ / "origen/cap1.txt");
  trabajos.origen_voz.clear();
  // With the CD empty, the click fails before any speech call, and the field is left on the CD's
  // folder.
  EXPECT_EQ(Click(despacho), "Error: no hay archivos en Origen");
  EXPECT_EQ(trabajos.origen_voz, "");
  EXPECT_EQ(ventana_.origen, dir_ / "origen");
}

TEST_F(DespachoTest, ClosingDuringACopyStopsItBeforeTheFoldersAreEmptied) {
  Book(3, 0);
  ajustes_.ReducirMP3 = 2;
  RecordingTrabajos trabajos;
  trabajos.crear = {{carpetas_.temp + "001.mp3", "1"}, {carpetas_.temp + "002.mp3", "2"}};
  trabajos.lista = {carpetas_.temp + "001.mp3|" + (dir_ / "destino/001.mp3"),
                    carpetas_.temp + "002.mp3|" + (dir_ / "destino/002.mp3")};
  int apagado = 0;
  apagar_ = [&] { ++apagado; };
  Despacho despacho = Make(trabajos);
  ventana_.linea = 0;
  ventana_.apagar_al_terminar = true;  // a copy stopped by closing never ends the computer
  ASSERT_EQ(Click(despacho), "");
  // One tick starts the first of two copies and shows the count on the button.
  despacho.CopiarArchivos(ventana_);
  EXPECT_EQ(ventana_.boton, "1 de 2");
  // With terminar true, the copy under way completes; the second copy never starts.
  despacho.DetenerCopia(ventana_, true);
  EXPECT_EQ(dir_.Read("destino/001.mp3"), "1");
  EXPECT_FALSE(dir_.Has("destino/002.mp3"));
  EXPECT_EQ(ventana_.boton, kCaptionConvertir);
  EXPECT_FALSE(ventana_.temporizador_copia);
  // After a stop, a tick reports no end. It plays no end cue and never shuts the computer down.
  EXPECT_FALSE(despacho.CopiarArchivos(ventana_));  // a late tick does nothing
  EXPECT_EQ(cues_.end_of_copy, 0);
  EXPECT_EQ(apagado, 0);
}

TEST_F(DespachoTest, UncheckedPowerOffLeavesTheComputerOnAfterACopy) {
  Book(3, 0);
  ajustes_.ReducirMP3 = 2;
  RecordingTrabajos trabajos;
  trabajos.crear = {{carpetas_.temp + "001.mp3", "1"}};
  trabajos.lista = {carpetas_.temp + "001.mp3|" + (dir_ / "destino/001.mp3")};
  int apagado = 0;
  apagar_ = [&] { ++apagado; };
  Despacho despacho = Make(trabajos);
  ventana_.linea = 0;
  // Power-off unchecked: the copy still ends with its cue, but the shutdown function is never
  // called.
  ventana_.apagar_al_terminar = false;
  ASSERT_EQ(Click(despacho), "");
  RunCopy(despacho);
  EXPECT_EQ(cues_.end_of_copy, 1);
  EXPECT_EQ(apagado, 0);
}

}  // namespace
}  // namespace app
