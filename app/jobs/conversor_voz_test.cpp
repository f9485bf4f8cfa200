#include "app/jobs/conversor_voz.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <utility>

#include "app/core/orbaline_error.h"
#include "app/core/test_folder.h"
#include "app/dispatch/test_doubles.h"
#include "app/jobs/texto_a_mp3.h"
#include "audio/excep_pro.h"
#include "audio/vorandel_ini.h"
#include "audio/voice_settings.h"
#include "text/books/test_zip.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class CountingCues : public RecordingCues {
 public:
  void Negative() override { ++negativos; }
  int negativos = 0;
};

// A job over a temporary program folder whose converter is a shell script
// standing in for the real one: it leaves one MP3 file for the text "cap"
// and then does what the case asks.
class ConversorVozTest : public testing::Test {
 protected:
  ConversorVozTest() {
    dir_.Write("prog/Temp/TMP3Temp/.keep", "");
    dir_.Write("prog/accesori/OtrosExe/Vorandel/liblame_enc.so", "lame");
    dir_.Write("vox/libvox.so", "vox");
    dir_.Write("origen/cap.txt", "Uno. Dos.\r\n");
    fs::create_directories(dir_.File("destino"));
    ajustes_.Vox = dir_.File("vox/libvox.so");
    ajustes_.UsarExcepPro = 2;
    servicios_.dialogs = &dialogs_;
    servicios_.cues = &cues_;
    servicios_.waiter = &waiter_;
    servicios_.ajustes = &ajustes_;
    servicios_.ruta_ajustes = dir_.File("prog/orbaline.ini");
    servicios_.layout = ProgramLayout::For(dir_.File("prog") + "/");
    servicios_.ejecutor = &ejecutor_;
    servicios_.voz = &voz_;
    servicios_.idiomas = &idiomas_;
    ganchos_.boton_habilitado = [this](bool h) { boton_.push_back(h); };
    ganchos_.pulsar_mover = [this] { ++mover_; };
  }

  void Convertidor(const std::string& final) {
    const std::string carpeta = dir_.File("prog/Temp/TMP3Temp/cap");
    const std::string ruta = dir_.Write("prog/accesori/OtrosExe/Vorandel/vorandel",
                                        "#!/bin/sh\nmkdir -p '" + carpeta + "' && echo m > '" + carpeta +
                                            "/000.mp3'\n" + final + "\n");
    ::chmod(ruta.c_str(), 0755);
  }

  TestFolder dir_;
  RecordingDialogs dialogs_;
  CountingCues cues_;
  JoiningWaiter waiter_;
  Ajustes ajustes_;
  Ejecutor ejecutor_;
  audio::AjustesVoz voz_;
  std::string idiomas_ = " UK US SP ";
  ServiciosTrabajo servicios_;
  // Counts the downloads' offers the job asks for.
  struct Trabajos : TrabajosPendientes {
    void RecuperarDescargas() override { ++ofertas; }
    int ofertas = 0;
  } trabajos_;
  GanchosVoz ganchos_;
  std::vector<bool> boton_;
  int mover_ = 0;
};

// However the converter ended, "Mover" gets its files; one that did not
// finish keeps the origin and says why, with its own error line.
TEST_F(ConversorVozTest, TheConvertersEndDecidesWhetherTheOriginStays) {
  const std::string dat = dir_.File("prog/accesori/OtrosExe/Vorandel/vorandel.dat");
  const struct Case {
    std::string final;
    bool conservar;
    std::string error;
  } cases[] = {
      {"exit 0", false, ""},
      {"echo '* ERRORE: Impossibile caricare la libreria'", true,
       std::string(kVorandelNoTermino) + "\n* ERRORE: Impossibile caricare la libreria"},
      {"echo resto > '" + dat + "'", true, kVorandelNoTermino},
      {"kill -TERM $$", true, kVorandelNoTermino},
      {"exit 3", true, kVorandelNoTermino},
  };
  for (const Case& c : cases) {
    fs::remove(dat);
    Convertidor(c.final);
    ConversorVoz conversor(servicios_, ganchos_);
    boton_.clear();
    mover_ = 0;
    conversor.TextoAMp3(trabajos_, dir_.File("origen"), dir_.File("destino"), "Mujer vel normal");
    EXPECT_TRUE(conversor.Convirtiendo());
    EXPECT_EQ(boton_, std::vector<bool>{false});
    ejecutor_.Esperar(20000);
    EXPECT_EQ(boton_, (std::vector<bool>{false, true})) << c.final;
    EXPECT_EQ(mover_, 1) << c.final;
    const ResultadoVoz r = conversor.Mover(dir_.File("destino"));
    EXPECT_EQ(r.lista_copia,
              std::vector<std::string>{dir_.File("prog/Temp/TMP3Temp/cap/000.mp3") + "|" +
                                       dir_.File("destino") + "/00000000.mp3"})
        << c.final;
    EXPECT_EQ(r.conservar_origen, c.conservar) << c.final;
    EXPECT_EQ(r.error, c.error) << c.final;
  }
  EXPECT_EQ(dialogs_.asked, std::vector<std::string>{});
}

// While another program is watched, a job is refused with the negative cue:
// starting it would lose that program's end.
TEST_F(ConversorVozTest, ASecondJobWhileAProgramIsWatchedIsRefused) {
  Convertidor("exit 0");
  platform::ProcessSpec otro;
  otro.argv = {"/bin/sleep", "30"};
  ejecutor_.ExecuteClick(otro);
  ConversorVoz conversor(servicios_, ganchos_);
  conversor.TextoAMp3(trabajos_, dir_.File("origen"), dir_.File("destino"), "Mujer vel normal");
  EXPECT_EQ(cues_.negativos, 1);
  EXPECT_FALSE(conversor.Convirtiendo());
  EXPECT_TRUE(boton_.empty());
  EXPECT_EQ(ejecutor_.Linea(), "/bin/sleep 30");
  EXPECT_FALSE(fs::exists(dir_.File("prog/Temp/listatxt.txt")));
  ejecutor_.Detener();
}

// Bad input stops the job before the converter starts, in the program's
// words, with the button left enabled.
TEST_F(ConversorVozTest, BadInputIsRefusedInTheProgramsWords) {
  const std::string vorandel = dir_.File("prog/accesori/OtrosExe/Vorandel/vorandel");
  const struct Case {
    std::function<void(TestFolder&, Ajustes&)> preparar;
    std::string error;
  } cases[] = {
      {[](TestFolder&, Ajustes& a) { a.Vox = "/no/such/libvox.so"; }, audio::kNoEncuentroVox},
      {[&](TestFolder&, Ajustes&) { fs::remove(vorandel); },
       kErrorAlEjecutar + vorandel + " @" + dir_.File("prog/Temp/listatxt.txt")},
      {[](TestFolder& d, Ajustes&) {
         d.Write("origen/a/Libro.txt", "Uno.\r\n");
         d.Write("origen/b/LIBRO.TXT", "Dos.\r\n");
       },
       MismoNombreEnOrigen("LIBRO.TXT")},
      {[](TestFolder& d, Ajustes&) {
         fs::remove(d.File("origen/cap.txt"));
         d.Write("origen/foto.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10));
       },
       kOrigenSinTextos},
      {[](TestFolder& d, Ajustes&) { fs::remove(d.File("origen/cap.txt")); }, kOrigenSinArchivos},
      {[](TestFolder& d, Ajustes& a) {
         a.UsarExcepPro = 1;
         d.Write("prog/accesori/ExcepPro.txt", std::string("sr=se\0\x01\x02\x03\xFF\xFE", 11));
       },
       audio::kFormatoExcepPro},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_.File("origen"));
    dir_.Write("origen/cap.txt", "Uno. Dos.\r\n");
    ajustes_.Vox = dir_.File("vox/libvox.so");
    ajustes_.UsarExcepPro = 2;
    Convertidor("exit 0");
    c.preparar(dir_, ajustes_);
    boton_.clear();
    ConversorVoz conversor(servicios_, ganchos_);
    try {
      conversor.TextoAMp3(trabajos_, dir_.File("origen"), dir_.File("destino"), "Mujer vel normal");
      ADD_FAILURE() << "no error: " << c.error;
    } catch (const OrbalineError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    EXPECT_FALSE(conversor.Convirtiendo()) << c.error;
    EXPECT_TRUE(boton_.empty() || boton_.back()) << c.error;
    // An origin without files may be refilled from the downloads.
    EXPECT_EQ(std::exchange(trabajos_.ofertas, 0), c.error == kOrigenSinArchivos ? 1 : 0) << c.error;
  }
}

// Names with blanks, accents and quotes reach the converter's list as they
// are on disk, less the blank before the period; a UTF-8 text becomes
// Windows-1252 first.
TEST_F(ConversorVozTest, NamesAndTextsAsTheConverterNeedsThem) {
  fs::remove(dir_.File("origen/cap.txt"));
  const std::string nombre = "Cañón \"uno\" 'bis' .txt";
  dir_.Write("origen/" + nombre, "Había una vez.\r\n");
  const TrabajoVoz t = PrepararTextoAMp3(servicios_, trabajos_, dir_.File("origen"), dir_.File("destino"),
                                          "Mujer vel normal");
  const std::string limpio = dir_.File("origen/Cañón \"uno\" 'bis'.txt");
  EXPECT_EQ(t.textos, std::vector<std::string>{limpio});
  EXPECT_EQ(t.titulo, "Cañón \"uno\" 'bis'");
  EXPECT_EQ(dir_.Read("prog/Temp/listatxt.txt"), limpio + "\n");
  EXPECT_EQ(dir_.Read("origen/Cañón \"uno\" 'bis'.txt"), "Hab\xED" "a una vez.\r\n");
  EXPECT_FALSE(fs::exists(dir_.File("origen/" + nombre)));
}

// An EPUB book in the origin is spoken from the text the ANSI pass gives it,
// and named by its title as a DAISY book is (subfolder, short title before
// the MP3 numbers); a text beside it without a book keeps its own name.
TEST_F(ConversorVozTest, AnEpubBookIsSpokenFromItsTextAndNamedByItsTitle) {
  fs::remove(dir_.File("origen/cap.txt"));
  dir_.Write("origen/libro.epub",
             text::books::HacerZip(
                 {{"mimetype", "application/epub+zip", true},
                  {"META-INF/container.xml", R"(<c><rootfile full-path="p.opf"/></c>)"},
                  {"p.opf", R"(<package><metadata><dc:title xmlns:dc="x">Madrid: guía
                     del viajero</dc:title></metadata><manifest><item id="a" href="a.xhtml"/></manifest><spine><itemref idref="a"/></spine></package>)"},
                  {"a.xhtml", "<html><body><h1>Cap\xC3\xADtulo</h1><p>Hab\xC3\xAD" "a una vez.</p></body></html>"}}));
  TrabajoVoz t = PrepararTextoAMp3(servicios_, trabajos_, dir_.File("origen"), dir_.File("destino"),
                                   "Mujer vel normal");
  EXPECT_EQ(t.textos, std::vector<std::string>{dir_.File("origen/libro.txt")});
  EXPECT_EQ(dir_.Read("origen/libro.txt"), "Cap\xEDtulo\r\nHab\xED" "a una vez.\r\n");
  EXPECT_EQ(t.subcarpeta, "Madrid, gu\xC3\xAD" "a del viajero");
  EXPECT_EQ(t.titulo, "Madrid,g");

  // The text alone (its book gone), or a book with no title: the text's name.
  for (const bool con_libro : {false, true}) {
    fs::remove(dir_.File("origen/libro.epub"));
    if (con_libro) {
      dir_.Write("origen/libro.epub", text::books::HacerZip({{"mimetype", "application/epub+zip", true},
                                                             {"META-INF/container.xml", "<c/>"}}));
    }
    t = PrepararTextoAMp3(servicios_, trabajos_, dir_.File("origen/libro.txt"), dir_.File("destino"),
                          "Mujer vel normal");
    EXPECT_EQ(t.titulo, "libro") << con_libro;
    EXPECT_EQ(t.subcarpeta, "") << con_libro;
  }
}

}  // namespace
}  // namespace app
