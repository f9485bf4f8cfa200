/*
 * Drives `GrabacionConVoz` with a reader that looks texts up by path in a static map shared by
 * every test. Each test writes its own paths before building a recording. `Grabar` collects the
 * spoken lines by WAV and checks that opens and closes alternate. The cases cover cutting whatever
 * the line ends, a text's own markers with empty texts, the title line and names, an unreadable
 * text, one-pass marking and the voice-line helpers.
 */
#include "app/jobs/grabar_con_voz.h"

#include <gtest/gtest.h>

#include <map>

#include "app/dispatch/conversion_list.h"
#include "app/dispatch/work.h"
#include "audio/voz_sistema.h"

namespace app {
namespace {

// The texts the recordings read, by path.
std::map<std::string, std::string>& Textos() {
  // The map outlives each test; an entry written again replaces the old text.
  static std::map<std::string, std::string> textos;
  return textos;
}

bool LeerDeMemoria(const std::string& ruta, std::string& bytes) {
  const auto it = Textos().find(ruta);
  // An unknown path reads as unreadable, which makes `CargarTexto` throw.
  if (it == Textos().end()) return false;
  bytes = it->second;
  return true;
}

// About 20 KB of prose: lines of 60-odd bytes, every third one ending a
// sentence, the rest ending mid-sentence or with a comma.
std::string Prosa(const std::string& fin_de_linea) {
  std::string texto;
  // Each line is 46 to 48 bytes plus its end, about 50 bytes counted, so 400 lines make about 20
  // KB. With `fragmentos` at 8192 this gives two markers and three WAVs.
  for (int i = 0; i < 400; ++i) {
    texto += "Linea " + std::to_string(i) + " de la prosa que lee la voz del sistema";
    // Line i ends a sentence when i % 3 is 2, so at most three lines separate sentence ends.
    texto += i % 3 == 2 ? "." : i % 3 == 1 ? "," : "";
    texto += fin_de_linea;
  }
  return texto;
}

struct Wav {
  std::string nombre;
  std::vector<std::string> lineas;
};

// Every line the recording speaks, grouped by WAV file, checking that a
// file is opened exactly when the previous one was closed.
std::vector<Wav> Grabar(GrabacionConVoz& g) {
  std::vector<Wav> wavs;
  bool abierto = false;
  while (auto paso = g.Siguiente()) {
    // A step opens a file exactly when none is open.
    EXPECT_EQ(!paso->abrir.empty(), !abierto) << paso->texto;
    if (!paso->abrir.empty()) wavs.push_back({paso->abrir, {}});
    // Stops if the first step opens nothing, rather than indexing an empty vector.
    if (wavs.empty()) break;
    wavs.back().lineas.push_back(paso->texto);
    abierto = !paso->cerrar;
  }
  // The last step must have closed its WAV.
  EXPECT_FALSE(abierto);
  return wavs;
}

OpcionesGrabacion Opciones(std::vector<std::string> textos) {
  OpcionesGrabacion o;
  o.textos = std::move(textos);
  o.carpeta_wav = "/tmp3";
  o.base = 0;
  o.digitos = 4;
  // 8192-byte fragments, four-digit names from 0, and no title line, so only the cutting shows.
  o.fragmentos = 8192;
  o.leer_titulo = false;
  return o;
}

TEST(GrabarConVoz, TextsAreCutAtSentenceEndsPastTheFragmentSizeWhateverTheirLineEnds) {
  std::vector<std::vector<Wav>> cortes;
  // The same prose with CR LF, LF and lone CR ends must cut into the same lines.
  for (const std::string fin : {"\r\n", "\n", "\r"}) {
    Textos()["/o/prosa.txt"] = Prosa(fin);
    GrabacionConVoz g(Opciones({"/o/prosa.txt"}), LeerDeMemoria);
    cortes.push_back(Grabar(g));
  }
  const std::vector<Wav>& wavs = cortes[0];
  ASSERT_EQ(wavs.size(), 3u);  // 20 KB at 8 KB a fragment
  for (size_t k = 0; k < wavs.size(); ++k) {
    EXPECT_EQ(wavs[k].nombre, "/tmp3/000" + std::to_string(k) + ".wav");
    size_t bytes = 0;
    // Counts each line plus two, as `MarcarFragmentos` does.
    for (const std::string& l : wavs[k].lineas) bytes += l.size() + 2;
    if (k + 1 < wavs.size()) {
      EXPECT_GT(bytes, 8192u);
      // Past 8192, at most three more lines of under 70 bytes reach a sentence end.
      EXPECT_LT(bytes, 8192u + 3 * 70);
      EXPECT_EQ(wavs[k].lineas.back().back(), '.');
    }
    for (const std::string& l : wavs[k].lineas) EXPECT_NE(l, "@@@");
  }
  for (size_t c = 1; c < cortes.size(); ++c) {
    ASSERT_EQ(cortes[c].size(), wavs.size()) << c;
    for (size_t k = 0; k < wavs.size(); ++k) EXPECT_EQ(cortes[c][k].lineas, wavs[k].lineas) << c << " " << k;
  }
}

TEST(GrabarConVoz, MarkersOfTheTextAreKeptAndNeverMakeAnEmptyFile) {
  // This text splits into "Uno.", "@@@", "@@@", "Dos.", "@@@". The double marker is skipped in one
  // go, and the trailing one closes "Dos." and is then dropped.
  Textos()["/o/a.txt"] = "Uno.\r\n@@@\r\n@@@\r\nDos.\r\n@@@\r\n";
  Textos()["/o/vacio.txt"] = "";
  Textos()["/o/marca.txt"] = "@@@\n";
  Textos()["/o/b.txt"] = "Tres.";
  OpcionesGrabacion o = Opciones({"/o/a.txt", "/o/vacio.txt", "/o/marca.txt", "/o/b.txt"});
  // Base 3 numbers the three WAVs 0003 to 0005. The empty text and the marker-only text make none
  // and do not advance the numbering.
  o.base = 3;
  GrabacionConVoz g(o, LeerDeMemoria);
  std::vector<std::string> etiquetas;
  std::vector<Wav> wavs;
  while (auto paso = g.Siguiente()) {
    if (!paso->abrir.empty()) wavs.push_back({paso->abrir, {}});
    // The first step always opens a file here, so `back()` has an element.
    wavs.back().lineas.push_back(paso->texto);
    etiquetas.push_back(paso->etiqueta);
  }
  ASSERT_EQ(wavs.size(), 3u);
  EXPECT_EQ(wavs[0].lineas, std::vector<std::string>{"Uno."});
  EXPECT_EQ(wavs[1].lineas, std::vector<std::string>{"Dos."});
  EXPECT_EQ(wavs[2].nombre, "/tmp3/0005.wav");
  EXPECT_EQ(g.Lote(), (std::vector<std::string>{"0003.wav", "0004.wav", "0005.wav"}));
  // 1 of 5 lines gives 20% and 4 of 5 gives 80%. "Tres." alone is 100% of text 4.
  EXPECT_EQ(etiquetas, (std::vector<std::string>{"20% 1 de 4", "80% 1 de 4", "100% 4 de 4"}));
}

TEST(GrabarConVoz, TitleLineIsSpokenAfterTheFirstLineOfATextOnlyAndNamesCarryTheTitle) {
  Textos()["/o/cap 1.txt"] = "Primera.\r\nSegunda.\r\n@@@\r\nTercera.\r\nCuarta.\r\n";
  OpcionesGrabacion o = Opciones({"/o/cap 1.txt"});
  o.leer_titulo = true;
  o.titulo_en_nombre = true;
  o.base = 7;
  GrabacionConVoz g(o, LeerDeMemoria);
  const std::vector<Wav> wavs = Grabar(g);
  ASSERT_EQ(wavs.size(), 2u);
  // The title "cap 1" comes from the path without its folder and extension, then " - " and base 7
  // padded to four digits.
  EXPECT_EQ(wavs[0].nombre, "/tmp3/cap 1 - 0007.wav");
  // The first WAV gets the title plus the WAV count ("cap 1 1") right after the text's first line.
  EXPECT_EQ(wavs[0].lineas, (std::vector<std::string>{"Primera.", "cap 1 1", "Segunda."}));
  // The second file's title line lands before the line being spoken.
  EXPECT_EQ(wavs[1].lineas, (std::vector<std::string>{" ", "Tercera.", "Cuarta."}));
}

TEST(GrabarConVoz, UnreadableTextIsAnError) {
  // The reader fails for this path, so the first `Siguiente` throws.
  GrabacionConVoz g(Opciones({"/o/no-existe.txt"}), LeerDeMemoria);
  EXPECT_THROW(g.Siguiente(), OrbalineError);
}

TEST(GrabarConVoz, MarkingIsOnePassOverLongTexts) {
  // 1 MB of one-byte sentences: a quadratic pass would not end in time.
  std::string texto;
  for (int i = 0; i < 300000; ++i) texto += ".\r\n";
  const std::string marcado = MarcarFragmentos(texto, 8192);
  // Each ".\r\n" counts 3 bytes, so a marker falls every 2731 lines (8193 bytes). That gives 109
  // markers over 900000 counted bytes, and 300109 lines.
  EXPECT_EQ(LineasDeTexto(marcado).size(), 300000u + 900000u / 8193);
}

TEST(VozDeLinea, PositionAmongTheSystemVoiceLines) {
  const std::vector<std::string> voces = {"Spanish (Spain)", "Spanish (Spain) (mujer)", "Italian"};
  const std::vector<std::string> con = ListaConversiones(true, voces);
  const std::vector<std::string> sin = ListaConversiones(false, voces);
  struct Caso {
    const std::vector<std::string>* lineas;
    int linea;
    int voz;
  };
  for (const Caso& c : {Caso{&con, 7, 2}, Caso{&con, 5, 0}, Caso{&con, 4, -1}, Caso{&con, 0, -1},
                        Caso{&con, 8, -1}, Caso{&con, 99, -1}, Caso{&sin, 3, 2}, Caso{&sin, 1, 0},
                        Caso{&sin, 4, -1}}) {
    EXPECT_EQ(VozDeLinea(*c.lineas, c.linea), c.voz) << c.linea << " of " << c.lineas->size();
  }
  EXPECT_EQ(sin[4], kLineaAnsi);
}

TEST(VozDeLinea, ListedNamesLoseTheirVendorAndRateSteps) {
  const std::vector<audio::VozSistema> voces = {{"eSpeak NG  Spanish", "eSpeak NG", "Male", "es"},
                                                {"Italian", "eSpeak NG", "Male", "it"}};
  // The vendor prefix and both blanks go; "Italian" does not begin with its vendor and stays. Step
  // 9 falls back like step 1.
  EXPECT_EQ(NombresDeVoces(voces), (std::vector<std::string>{"Spanish", "Italian"}));
  EXPECT_EQ(RateDeVelocidad(1), -3);
  EXPECT_EQ(RateDeVelocidad(5), 5);
  EXPECT_EQ(RateDeVelocidad(9), -3);
}

}  // namespace
}  // namespace app
