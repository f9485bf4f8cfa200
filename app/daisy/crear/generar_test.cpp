/*
 * Runs GenerarLibro on a project in a temporary folder with fake services. Every MP3 lasts 2500
 * ms, replace questions are recorded and answered from sustituir_, and the trash records each path
 * and deletes it. The tests check the exact ncc.html and SMIL text and that the reader's index
 * accepts the book. They also cover replacing a foreign book only on a yes while keeping its
 * marks, and that damaged projects stop before the library is touched.
 */
#include "app/daisy/crear/generar.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/orbaline_error.h"
#include "app/daisy/crear/proyecto.h"
#include "app/core/test_folder.h"
#include "daisy/book_folder.h"
#include "daisy/index_build.h"
#include "daisy/test_folder.h"

namespace app::crear {
namespace {

namespace fs = std::filesystem;

class GenerarLibroTest : public testing::Test {
 protected:
  GenerarLibroTest() {
    fs::create_directories(dir_.File("lib"));
    // The project folder is proy/<kTitulo>, which Proy() rebuilds.
    CrearProyecto(dir_.File("proy"), kTitulo);
  }
  // The ampersand and quotes exercise escaping in the NCC title and their use in folder names.
  static constexpr char kTitulo[] = "Cuentos & \"leyendas\"";

  std::string Proy() const { return dir_.File("proy") + "/" + kTitulo; }
  std::string Libro() const { return dir_.File("lib") + "/" + kTitulo; }
  Proyecto P() const { return Proyecto(Proy()); }
  Generado Generar() { return GenerarLibro(Proy(), dir_.File("lib"), s_); }
  // The contents are never decoded, since duration comes from the fake service; the file only
  // needs to exist to be found and copied.
  void Grabado(const std::string& sonido) { dir_.Write(std::string("proy/") + kTitulo + "/" + sonido, "mp3"); }

  TestFolder dir_;
  std::vector<std::string> preguntas_;
  std::vector<std::string> papelera_;
  bool sustituir_ = false;
  ServiciosGeneracion s_{
      .duracion = [](const std::string&) { return 2500LL; },
      .sustituir =
          [this](const std::string& q) {
            preguntas_.push_back(q);
            return sustituir_;
          },
      .a_papelera =
          [this](const std::string& r) {
            papelera_.push_back(r);
            // Returns 0 only when something was actually removed, as GenerarLibro expects of a
            // working trash.
            return fs::remove_all(r) > 0 ? 0 : 1;
          },
      .fecha = "13-12-2026",
  };
};

TEST_F(GenerarLibroTest, TheBookIsOneTheReaderIndexes) {
  Grabado("0000.mp3");
  Proyecto p = P();
  // A recorded MP3 with no entries, and then a single entry, are both too few to make a book.
  EXPECT_EQ(Generar(), Generado::kPocasEntradas);
  // The entries name the WAV; generation points their clips at the MP3.
  p.AnadirEntrada("0000.wav", TipoEntrada::kEncabezamiento, 1, "Uno & <dos>", 0);
  EXPECT_EQ(Generar(), Generado::kPocasEntradas);
  EXPECT_FALSE(fs::exists(Libro()));
  p.AnadirEntrada("0000.wav", TipoEntrada::kPagina, 0, "", 1200);
  p.AnadirEntrada("0000.wav", TipoEntrada::kEncabezamiento, 2, "", 2000);
  ASSERT_EQ(Generar(), Generado::kHecho);

  EXPECT_EQ(dir_.Read("lib/" + std::string(kTitulo) + "/0000.mp3"), "mp3");
  const std::string ncc = dir_.Read("lib/" + std::string(kTitulo) + "/ncc.html");
  for (const char* parte : {
           "<title>Cuentos &amp; &quot;leyendas&quot;</title>",
           "<meta name=\"dc:title\" content=\"Cuentos &amp; &quot;leyendas&quot;\"/>",
           "<meta name=\"dc:date\" content=\"13-12-2026\" scheme=\"dd-mm-yyyy\"/>",
           "<meta name=\"ncc:tocitems\" content=\"3\"/>",
           "<meta name=\"ncc:page-normal\" content=\"1\"/>",
           "<meta name=\"ncc:totaltime\" content=\"00:00:02\"/>",
           "<h1 id=\"hdr_0001\"><a href=\"0000.smil#hdr_0001\">Uno &amp; &lt;dos&gt;</a></h1>\r\n"
           "<span class=\"page-normal\" id=\"pag_0001\"><a href=\"0000.smil#pag_0001\">1</a></span>\r\n"
           "<h2 id=\"hdr_0002\"><a href=\"0000.smil#hdr_0002\">\xB7</a></h2>\r\n</body>",
       }) {
    EXPECT_NE(ncc.find(parte), std::string::npos) << parte;
  }
  // No template placeholder may survive into the NCC.
  EXPECT_EQ(ncc.find('%'), std::string::npos);
  const std::string smil = dir_.Read("lib/" + std::string(kTitulo) + "/0000.smil");
  // The last clip ends at the fake 2500 ms length, and the text points at the last heading,
  // hdr_0002.
  EXPECT_NE(smil.find("<seq dur=\"2.500s\">\r\n<par endsync=\"last\">\r\n"
                      "<text src=\"ncc.html#hdr_0002\" id=\"txt_0001\"/>\r\n<seq>\r\n"
                      "<audio src=\"0000.mp3\" clip-begin=\"npt=0.000s\" clip-end=\"npt=1.200s\" id=\"hdr_0001\"/>\r\n"
                      "<audio src=\"0000.mp3\" clip-begin=\"npt=1.200s\" clip-end=\"npt=2.000s\" id=\"pag_0001\"/>\r\n"
                      "<audio src=\"0000.mp3\" clip-begin=\"npt=2.000s\" clip-end=\"npt=2.500s\" id=\"hdr_0002\"/>\r\n"
                      "</seq>\r\n</par>\r\n</seq>\r\n</body>\r\n</smil>\r\n"),
            std::string::npos)
      << smil;

  daisy::BookFolder book(Libro());
  // The reader's own index builder must take the made book without a message.
  const daisy::BuiltIndex index = daisy::BuildIndex(ncc, book, {});
  EXPECT_EQ(index.message, "");
  EXPECT_EQ(index.lists.cad, std::vector<std::string>{"0000.smil"});
  // The clip starts in milliseconds of the three entries, in NCC order.
  EXPECT_EQ(index.lists.pfd, (std::vector<long long>{0, 1200, 2000}));
  EXPECT_EQ(index.lists.pad, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(index.lists.end, (std::vector<int>{1, 0, 0}));  // the level of each SMIL's first entry
}

TEST_F(GenerarLibroTest, AForeignBookIsReplacedOnlyWhenTheReaderAgreesAndMarksStay) {
  Grabado("0000.mp3");
  Proyecto p = P();
  p.AnadirEntrada("0000.mp3", TipoEntrada::kEncabezamiento, 1, "", 0);
  p.AnadirEntrada("0000.mp3", TipoEntrada::kParrafo, 0, "", 500);
  const std::string libro = std::string("lib/") + kTitulo;
  dir_.Write(libro + "/ncc.html", "<html>otro</html>");
  dir_.Write(libro + "/info_di/ncc.md", "0000.mp3|100\r\n");
  dir_.Write(libro + "/info_di/ncc.sod", "0000.mp3\r\n");

  // The first run asks once and, declined, leaves the foreign ncc.html untouched.
  EXPECT_EQ(Generar(), Generado::kNoSustituido);
  EXPECT_EQ(preguntas_, std::vector<std::string>{"¿Sustituir el libro Cuentos & \"leyendas\" de la Biblioteca DAISY?"});
  EXPECT_EQ(dir_.Read(libro + "/ncc.html"), "<html>otro</html>");

  sustituir_ = true;
  ASSERT_EQ(Generar(), Generado::kHecho);
  EXPECT_EQ(papelera_.size(), 1u);
  EXPECT_EQ(dir_.Read(libro + "/info_di/ncc.md"), "0000.mp3|100\r\n");
  // The old book's other index file is not carried over.
  EXPECT_FALSE(fs::exists(dir_.File(libro + "/info_di/ncc.sod")));
  // A book made here is replaced without a question.
  ASSERT_EQ(Generar(), Generado::kHecho);
  EXPECT_EQ(preguntas_.size(), 2u);
  EXPECT_EQ(papelera_.size(), 2u);
  // Only the book remains in the library, with no .nuevo or .viejo folder left behind.
  EXPECT_EQ(fs::directory_iterator(dir_.File("lib"))->path().filename(), kTitulo);
}

// A book copied into the library under the project's title is no book of
// this project: No leaves every file of it as it was.
TEST_F(GenerarLibroTest, ACopiedLibraryBookUnderTheTitleStaysOnNo) {
  // Skips when the sample book corpus is not available.
  DAISY_CORPUS_OR_SKIP(bienvenida, "es-amis-bienvenida");
  Grabado("0000.mp3");
  Proyecto p = P();
  p.AnadirEntrada("0000.mp3", TipoEntrada::kEncabezamiento, 1, "", 0);
  p.AnadirEntrada("0000.mp3", TipoEntrada::kParrafo, 0, "", 500);
  fs::copy(bienvenida, Libro(), fs::copy_options::recursive);
  fs::permissions(Libro(), fs::perms::owner_all, fs::perm_options::add);  // the corpus is read-only
  // Records every path with its size, so any change to the copied book shows.
  const auto listado = [&] {
    std::vector<std::pair<std::string, uintmax_t>> archivos;
    for (const auto& e : fs::recursive_directory_iterator(Libro()))
      archivos.emplace_back(e.path().string(), e.is_regular_file() ? e.file_size() : 0);
    std::sort(archivos.begin(), archivos.end());
    return archivos;
  };
  const auto antes = listado();
  EXPECT_EQ(Generar(), Generado::kNoSustituido);
  EXPECT_EQ(preguntas_.size(), 1u);
  EXPECT_EQ(listado(), antes);
  // Declining returns before any working folder is created, so the library holds only the copied
  // book.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.File("lib")), fs::directory_iterator()), 1);
}

TEST_F(GenerarLibroTest, BadProjectsStopBeforeTheLibraryIsTouched) {
  Proyecto p = P();
  // The entries name the WAV and only the WAV is recorded, so the missing MP3 is reported by the
  // WAV's name.
  p.AnadirEntrada("0000.wav", TipoEntrada::kEncabezamiento, 1, "", 0);
  p.AnadirEntrada("0000.wav", TipoEntrada::kParrafo, 0, "", 500);
  Grabado("0000.wav");
  const auto mensaje = [&] {
    try {
      Generar();
    } catch (const OrbalineError& e) {
      return std::string(e.what());
    }
    return std::string("(nada)");
  };
  EXPECT_EQ(mensaje(), "Error: falta el MP3 de 0000.wav");
  Grabado("0000.mp3");
  const std::string obj = std::string("proy/") + kTitulo + "/0000.obj";
  const std::string bueno = dir_.Read(obj);
  // Cutting the .obj partway breaks the shape of a clip line.
  dir_.Write(obj, bueno.substr(0, bueno.size() / 2 + 7));
  EXPECT_EQ(mensaje(), "Error: el archivo 0000.obj del proyecto está dañado.");
  dir_.Write(obj, bueno);
  // An ncc.obj whose keys do not match the clips is reported as damaged.
  dir_.Write(std::string("proy/") + kTitulo + "/ncc.obj", "[0]<h1 id=\"%id%\">x</h1>\r\n[7]<p id=\"%id%\">y</p>\r\n");
  EXPECT_EQ(mensaje(), "Error: el archivo ncc.obj del proyecto está dañado.");
  // None of the three failures wrote anything into the library.
  EXPECT_TRUE(fs::is_empty(dir_.File("lib")));
}

}  // namespace
}  // namespace app::crear
