/*
 * Exercises the rescue and the ZIP watch against real folders under a fresh temporary root. The
 * tests cover catalogue detection by file name, the preconditions that make the rescue do nothing,
 * refills taking precedence over questions, remembered answers, and the watch reporting each
 * arrival once. Dialog answers come from a scripted queue, and the two callbacks only record their
 * arguments, so tests check what would be moved or copied without moving it.
 */
#include "app/jobs/rescate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>

#include "platform/file_rename.h"
#include "platform/file_tree.h"
#include "platform/ini_file.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {
namespace {

// Scripted dialog: each Ask records the question text and pops the next answer; once the queue is
// empty it answers Cancel, which makes RescatarComprimidos stop asking.
class Respuestas : public Dialogs {
 public:
  explicit Respuestas(std::deque<Answer> r) : respuestas(std::move(r)) {}
  Answer Ask(const Question& q) override {
    preguntas.push_back(q.text);
    if (respuestas.empty()) return Answer::kCancel;
    const Answer a = respuestas.front();
    respuestas.pop_front();
    return a;
  }
  // The text-entry dialog is never used by these tests and always reports cancellation.
  int DialogoEntrada(const std::string&, const std::string&, std::string&) override { return kEntradaCancelada; }
  std::deque<Answer> respuestas;
  std::vector<std::string> preguntas;
};

void Escribir(const std::string& ruta, const std::string& texto = "PK") { std::ofstream(ruta) << texto; }

TEST(Rescate, CatalogueIsToldByTheFileNameAlone) {
  struct Caso {
    const char* ruta;
    bool catalogo;
  } casos[] = {{"/home/catalina/Documentos/libro.zip", false}, {"/home/catalina/Documentos/catalogo_daisy.zip", true},
               {"/d/CATDAI2024.ZIP", true},                  {"/d/Nuevo_Catalogo.zip", true},
               {"/catalogo/libro.zip", false},               {"/d/micatdai.zip", false}};
  // For example, "/catalogo/libro.zip" is false because only the file name is tested, while
  // "/d/CATDAI2024.ZIP" is true after lower-casing.
  for (const Caso& c : casos) EXPECT_EQ(EsCatalogo(c.ruta), c.catalogo) << c.ruta;
}

class RescateEnCarpetas : public ::testing::Test {
 protected:
  void SetUp() override {
    char plantilla[] = "/tmp/orb-rescate-XXXXXX";
    ASSERT_NE(mkdtemp(plantilla), nullptr);
    raiz_ = plantilla;
    // A home whose name begins with "cat" must not make every archive a catalogue.
    e_.folders = UserFolders::For(raiz_ + "/catalina/Documentos");
    e_.catalogo = raiz_ + "/prog/accesori/catalogo";
    e_.ruta_ajustes = raiz_ + "/orbaline.ini";
    e_.subcarpeta_en_destino = true;
    for (const std::string& d : e_.folders.All()) ASSERT_EQ(platform::MakeFolderPath(d), 0);
    ASSERT_EQ(platform::MakeFolderPath(e_.catalogo), 0);
    // Records "from>to" instead of moving, so the folders keep their files across calls.
    e_.mover = [this](const std::string& desde, const std::string& hacia) { movidos_.push_back(desde + ">" + hacia); };
    // Records "path#n" with the enum's value: 0 origin, 1 library, 2 catalogue.
    e_.tras_copia = [this](const std::string& copia, DestinoRescate d) {
      copias_.push_back(copia + "#" + std::to_string(static_cast<int>(d)));
    };
    // The origin is the DAISY default folder, so the other default folder tried first is
    // libros_texto.
    c_.origen = e_.folders.libros_daisy;
    c_.solo_lectura = true;
  }
  void TearDown() override { platform::RemoveTree(raiz_, {}); }

  std::string raiz_;
  EntornoRescate e_;
  CamposRescate c_;
  std::vector<std::string> movidos_, copias_;
};

// Any one missing precondition: nothing is moved and nothing asked.
TEST_F(RescateEnCarpetas, NothingHappensOutsideTheEmptyDefaultPair) {
  Escribir(e_.folders.documents + "/libro.zip");
  struct Caso {
    const char* que;
    std::function<void(EntornoRescate&, CamposRescate&)> cambio;
  } casos[] = {
      {"campo vacío", [](EntornoRescate&, CamposRescate& c) { c.origen.clear(); }},
      {"campos editables", [](EntornoRescate&, CamposRescate& c) { c.solo_lectura = false; }},
      {"sin subcarpeta", [](EntornoRescate& e, CamposRescate&) { e.subcarpeta_en_destino = false; }},
      {"otra carpeta", [](EntornoRescate& e, CamposRescate& c) { c.origen = e.folders.libros_audio; }},
      {"origen con archivos", [](EntornoRescate& e, CamposRescate&) { Escribir(e.folders.libros_daisy + "/a.txt"); }},
  };
  for (const Caso& caso : casos) {
    // Each case works on copies so its change does not leak into the next; the copied callbacks
    // still capture this fixture, so movidos_ collects calls from every case.
    EntornoRescate e = e_;
    CamposRescate c = c_;
    Respuestas dialogos({Answer::kYes});
    e.dialogs = &dialogos;
    caso.cambio(e, c);
    EXPECT_EQ(RescatarComprimidos(e, c), ResultadoRescate::kNada) << caso.que;
    EXPECT_TRUE(dialogos.preguntas.empty()) << caso.que;
    // Removes the file the last case wrote, leaving the origin empty for any further case.
    platform::RemoveFileIfPresent(e.folders.libros_daisy + "/a.txt");
  }
  EXPECT_TRUE(movidos_.empty());
}

TEST_F(RescateEnCarpetas, RefillsComeBeforeAnyQuestion) {
  Escribir(e_.folders.documents + "/libro.zip");
  Escribir(e_.folders.mis_libros + "/suelto.txt");
  Escribir(e_.folders.libros_texto + "/texto.txt");
  // No scripted answers: any question would be recorded and answered Cancel, so an empty preguntas
  // proves none was asked.
  Respuestas dialogos({});
  e_.dialogs = &dialogos;
  EXPECT_EQ(RescatarComprimidos(e_, c_), ResultadoRescate::kRellenado);
  // mover only records, so texto.txt must be removed by hand for the second call to fall through
  // to mis_libros.
  platform::RemoveFileIfPresent(e_.folders.libros_texto + "/texto.txt");
  EXPECT_EQ(RescatarComprimidos(e_, c_), ResultadoRescate::kRellenado);
  EXPECT_EQ(movidos_, (std::vector<std::string>{e_.folders.libros_texto + ">" + c_.origen,
                                                  e_.folders.mis_libros + ">" + c_.origen}));
  EXPECT_TRUE(dialogos.preguntas.empty());
}

// Yes copies and deletes the download; No is remembered until the
// documents folder holds no ZIP; a catalogue goes to the catalogue folder.
TEST_F(RescateEnCarpetas, AnswersMoveOrRememberEachArchive) {
  const std::string& doc = e_.folders.documents;
  Escribir(doc + "/LIBRO.ZIP", "libro");
  Escribir(doc + "/catalogo_daisy.zip", "cat");
  // No answers LIBRO.ZIP, and Yes answers the catalogue.
  Respuestas dialogos({Answer::kNo, Answer::kYes});
  e_.dialogs = &dialogos;
  EXPECT_EQ(RescatarComprimidos(e_, c_), ResultadoRescate::kOfrecido);
  ASSERT_EQ(dialogos.preguntas.size(), 2u);
  EXPECT_EQ(dialogos.preguntas[0], "LIBRO.ZIP:\r\n¿Mover este archivo a Origen para utilizar su contenido?");
  EXPECT_EQ(dialogos.preguntas[1], "catalogo_daisy.zip:\r\n¿Desea que ORBALINE utilice este catálogo?");
  // Only the Yes produced a copy: into the catalogue folder, with destination 2.
  EXPECT_EQ(copias_, std::vector<std::string>{e_.catalogo + "/catalogo_daisy.zip#2"});
  EXPECT_FALSE(platform::Exists(doc + "/catalogo_daisy.zip"));
  // The No is stored as LIBRO.ZIP's index 0 in that listing, under its full path.
  EXPECT_EQ(platform::IniFile(e_.ruta_ajustes).ReadInteger(kSeccionRescate, doc + "/LIBRO.ZIP", -1), 0);

  // Answered No: not asked again while the ZIP stays.
  EXPECT_EQ(RescatarComprimidos(e_, c_), ResultadoRescate::kOfrecido);
  EXPECT_EQ(dialogos.preguntas.size(), 2u);
  // Once the documents folder holds no ZIP the answers are forgotten.
  platform::RenameReplacing(doc + "/LIBRO.ZIP", raiz_ + "/LIBRO.ZIP");
  EXPECT_EQ(RescatarComprimidos(e_, c_), ResultadoRescate::kNada);
  platform::RenameReplacing(raiz_ + "/LIBRO.ZIP", doc + "/LIBRO.ZIP");
  dialogos.respuestas = {Answer::kYes};
  // Setting 2 sends non-catalogue archives to the instant-reading library, so the question names
  // it and the copy goes to leer_daisy as destination 1.
  e_.mover_comprimidos = 2;
  RescatarComprimidos(e_, c_);
  ASSERT_EQ(dialogos.preguntas.size(), 3u);
  EXPECT_EQ(dialogos.preguntas[2], "LIBRO.ZIP:\r\n¿Mover este archivo a Biblioteca DAISY para utilizar su contenido?");
  EXPECT_EQ(copias_.back(), e_.folders.leer_daisy + "/LIBRO.ZIP#1");
  EXPECT_FALSE(platform::Exists(doc + "/LIBRO.ZIP"));
}

// The watch sees names that appear, in any letter case, once.
TEST_F(RescateEnCarpetas, NewDownloadsAreSeenOnce) {
  Escribir(e_.folders.documents + "/viejo.zip");
  ArchivosNuevos vigilancia;
  vigilancia.HacerLista(e_.folders.documents);
  // Nothing is new since the list was made.
  EXPECT_FALSE(vigilancia.Buscar());
  Escribir(e_.folders.documents + "/NUEVO.Zip");
  Escribir(e_.folders.documents + "/nota.txt");
  // NUEVO.Zip matches "*.zip" despite its letter case; nota.txt does not.
  EXPECT_TRUE(vigilancia.Buscar());
  EXPECT_EQ(vigilancia.Nuevos(), std::vector<std::string>{"NUEVO.Zip"});
  // NUEVO.Zip is now known, so the same listing reports nothing.
  EXPECT_FALSE(vigilancia.Buscar());
}

}  // namespace
}  // namespace app
