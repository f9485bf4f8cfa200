#include "daisy/navegacion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "daisy/test_folder.h"
#include "platform/ini_file.h"

namespace daisy {
namespace {

using Log = std::vector<std::string>;

// Plays nothing: remembers what was opened and from where; the test moves
// the position and ends the file.
class FakePlayer : public ReproductorLectura {
 public:
  bool Abrir(const std::string& path) override {
    Cerrar();
    if (!std::filesystem::is_regular_file(path) || broken == path) return false;
    path_ = path;
    mode = ModoReproductor::kParado;
    position = 0;
    return true;
  }
  void Cerrar() override {
    path_.clear();
    mode = ModoReproductor::kCerrado;
    length = -1;
  }
  bool TocarDesde(long long ms) override {
    if (mode == ModoReproductor::kCerrado) return false;
    start = position = ms;
    mode = ModoReproductor::kSonando;
    return true;
  }
  bool Tocar() override { return TocarDesde(position); }
  bool Pausar() override {
    if (mode != ModoReproductor::kSonando) return false;
    mode = ModoReproductor::kPausa;
    return true;
  }
  void Parar() override { mode = ModoReproductor::kParado; }
  void Nivel(int l) override { level = l; }
  ModoReproductor Modo() override { return mode; }
  long long Posicion() override { return mode == ModoReproductor::kCerrado ? -1 : position; }
  long long Duracion() override { return length; }
  bool Fallo() override { return false; }
  std::string Ruta() override { return path_; }

  std::string File() const { return std::filesystem::path(path_).filename().string(); }

  ModoReproductor mode = ModoReproductor::kCerrado;
  long long position = -1, length = -1, start = -1;
  int level = 0;
  std::string broken;

 private:
  std::string path_;
};

class FakeSignals : public AvisosLectura {
 public:
  void Negativo() override { log.push_back("negative"); }
  void Afirmativo() override { log.push_back("affirmative"); }
  void Vuelta() override { log.push_back("beep"); }
  void TonoNivel(double hz) override { log.push_back("tone " + std::to_string(static_cast<int>(hz * 100 + 0.5))); }
  void Temporizador(bool on) override { timer = on; }
  Log log;
  bool timer = false;
};

class InstantReading : public testing::Test {
 protected:
  void Open(const char* book, bool daisy3 = false) {
    const std::string corpus = daisy3 ? CorpusBook3(book) : CorpusBook(book);
    if (corpus.empty()) GTEST_SKIP() << "the shared DAISY corpus is absent (" << book << ")";
    dir_.CopyIn(corpus, std::string("lib/") + book);
    book_ = std::string("lib/") + book;
    state_.HacerListaLibrosDaisy(dir_ / "lib", 0);
    state_.CrearEstructuraLibroDaisy({});
    ASSERT_GT(state_.lists().clips(), 1u);
  }

  // Ctrl+Home, then the commands; the signals of the commands only.
  void FromTheStart(const std::function<void()>& commands) {
    nav_.InicioLibro();
    signals_.log.clear();
    commands();
  }

  int Resume() {
    return platform::IniFile(dir_ / (book_ + "/info_di/libdaisy.ini")).ReadInteger("Datos DAISY", "ContinuarLectura", -1);
  }

  void Tick(long long position) {
    player_.position = position;
    nav_.EstadoReproduccionDaisy();
  }
  void EndOfFile() {
    player_.mode = ModoReproductor::kParado;
    nav_.EstadoReproduccionDaisy();
  }

  TestFolder dir_;
  std::string book_;
  ReadingState state_;
  FakePlayer player_;
  FakeSignals signals_;
  Navegacion nav_{state_, player_, signals_};
};

struct Jump {
  const char* keys;
  std::function<void(Navegacion&)> commands;
  const char* file;
  long long ms;
  int clip;
  Log signals;
  int resume;
};

void Check(const Jump& j, FakePlayer& player, ReadingState& state, FakeSignals& signals, int resume) {
  EXPECT_EQ(player.File(), j.file) << j.keys;
  EXPECT_EQ(player.start, j.ms) << j.keys;
  EXPECT_EQ(state.current_clip(), j.clip) << j.keys;
  EXPECT_EQ(signals.log, j.signals) << j.keys;
  EXPECT_EQ(resume, j.resume) << j.keys;
  EXPECT_TRUE(signals.timer) << j.keys;
}

TEST_F(InstantReading, JumpsThroughAHelpBook) {
  Open("es-amis-ayuda");
  if (IsSkipped()) return;  // the helper skipped the test
  const Jump jumps[] = {
      {"P", [](Navegacion& n) { n.Clip(true); }, "01_AMIS.mp3", 1730, 1, {}, 1},
      {"C", [](Navegacion& n) { n.Seccion(true); }, "02_Qu_es_AMIS.mp3", 0, 9, {}, 9},
      {"2", [](Navegacion& n) { n.Encabezamiento(2, true); }, "05_Mientras_lee_un_libro.mp3", 0, 28, {}, 28},
      {"2 Shift+2",
       [](Navegacion& n) {
         n.Encabezamiento(2, true);
         n.Encabezamiento(2, false);
       },
       "56_Paquetes_de_Idiomas.mp3", 0, 267, {"beep"}, 267},
      {"3", [](Navegacion& n) { n.Encabezamiento(3, true); }, "09_Abrir_un_archivo.mp3", 0, 46, {}, 46},
      {"Shift+P", [](Navegacion& n) { n.Clip(false); }, "56_Paquetes_de_Idiomas.mp3", 16871, 271, {"beep"}, 271},
      {"Shift+C", [](Navegacion& n) { n.Seccion(false); }, "56_Paquetes_de_Idiomas.mp3", 0, 267, {"beep"}, 267},
      {"4", [](Navegacion& n) { n.Encabezamiento(4, true); }, "01_AMIS.mp3", 0, 0, {"negative"}, 0},
      {"G", [](Navegacion& n) { n.Pagina(true); }, "01_AMIS.mp3", 0, 0, {"negative"}, 0},
      {"I", [](Navegacion& n) { n.IrAPaginaDaisy([] { return std::string("1"); }); }, "01_AMIS.mp3", 0, 0,
       {"negative"}, 0},
      {"M", [](Navegacion& n) { n.Marca(true); }, "01_AMIS.mp3", 0, 0, {"negative"}, 0},
  };
  for (const Jump& j : jumps) {
    FromTheStart([&] { j.commands(nav_); });
    Check(j, player_, state_, signals_, Resume());
  }
}

TEST_F(InstantReading, PagesOfABrochure) {
  Open("en-daisy-brochure");
  if (IsSkipped()) return;  // the helper skipped the test
  auto answer = [](const char* text) { return [=]() -> std::optional<std::string> { return text; }; };
  const Jump jumps[] = {
      {"G", [](Navegacion& n) { n.Pagina(true); }, "d20009.mp3", 22141, -1, {}, -1},
      {"Shift+G", [](Navegacion& n) { n.Pagina(false); }, "d20000b.mp3", 23259, -1, {"beep"}, -1},
      {"I 10", [&](Navegacion& n) { n.IrAPaginaDaisy(answer("10")); }, "d20000b.mp3", 23259, -1, {}, -1},
      {"I 11", [&](Navegacion& n) { n.IrAPaginaDaisy(answer("11")); }, "d20006.mp3", 0, -1, {"negative"}, -1},
  };
  for (const Jump& j : jumps) {
    FromTheStart([&] { j.commands(nav_); });
    EXPECT_EQ(player_.File(), j.file) << j.keys;
    EXPECT_EQ(player_.start, j.ms) << j.keys;
    EXPECT_EQ(signals_.log, j.signals) << j.keys;
  }
  // A page typed goes to that page without saving the resume clip; the
  // jumps do.
  FromTheStart([&] { nav_.Pagina(false); });
  const int page_clip = state_.current_clip();
  EXPECT_EQ(Resume(), page_clip);
  FromTheStart([&] { nav_.IrAPaginaDaisy(answer("10")); });
  EXPECT_EQ(state_.current_clip(), page_clip);
  EXPECT_EQ(Resume(), 0);

  // Cancel leaves the player stopped and the tick off, so nothing starts
  // under the dialog or after it.
  FromTheStart([&] { nav_.IrAPaginaDaisy([] { return std::nullopt; }); });
  EXPECT_EQ(player_.mode, ModoReproductor::kParado);
  EXPECT_FALSE(signals_.timer);
  EXPECT_TRUE(signals_.log.empty());
}

TEST_F(InstantReading, ADaisy3BookReadsLikeA202Book) {
  Open("en-saveasdaisy-manual", true);
  if (IsSkipped()) return;  // the helper skipped the test
  EXPECT_EQ(state_.title(), "Open XML to DAISY XML Translator Instructions Guide");
  EXPECT_EQ(state_.headings(), " 1  2  3 ");
  auto answer = [](const char* text) { return [=]() -> std::optional<std::string> { return text; }; };
  const Jump jumps[] = {
      // The title section and pages 1-2 come before the first heading: the start of the book plays them.
      {"Ctrl+Home", [](Navegacion&) {}, "speechgen0001.mp3", 0, 0, {}, 0},
      {"1", [](Navegacion& n) { n.Encabezamiento(1, true); }, "speechgen0002.mp3", 0, 8, {}, 8},
      {"2", [](Navegacion& n) { n.Encabezamiento(2, true); }, "speechgen0003.mp3", 0, 21, {}, 21},
      {"3", [](Navegacion& n) { n.Encabezamiento(3, true); }, "speechgen0011.mp3", 0, 122, {}, 122},
      {"Shift+1", [](Navegacion& n) { n.Encabezamiento(1, false); }, "speechgen0029.mp3", 0, 509, {"beep"}, 509},
      {"4", [](Navegacion& n) { n.Encabezamiento(4, true); }, "speechgen0001.mp3", 0, 0, {"negative"}, 0},
      {"G", [](Navegacion& n) { n.Pagina(true); }, "speechgen0001.mp3", 8178, 2, {}, 2},
      {"I 46", [&](Navegacion& n) { n.IrAPaginaDaisy(answer("46")); }, "speechgen0034.mp3", 66101, 686, {}, 0},
  };
  for (const Jump& j : jumps) {
    FromTheStart([&] { j.commands(nav_); });
    Check(j, player_, state_, signals_, Resume());
  }
  FromTheStart([&] { nav_.IrAPaginaDaisy(answer("47")); });
  EXPECT_EQ(signals_.log, Log{"negative"});
  // A second opening reads the index the first one wrote.
  ReadingState again;
  again.HacerListaLibrosDaisy(dir_ / "lib", 0);
  EXPECT_FALSE(again.CrearEstructuraLibroDaisy({}).built);
  EXPECT_EQ(again.lists().clips(), state_.lists().clips());
}

TEST_F(InstantReading, TheTickFollowsTheFilePlayingToTheEndOfTheBook) {
  Open("es-amis-ayuda");
  if (IsSkipped()) return;  // the helper skipped the test
  nav_.InicioLibro();
  Tick(2300);
  EXPECT_EQ(state_.current_clip(), 1);
  Tick(2300);  // one clip per tick, and only when its start is reached
  EXPECT_EQ(state_.current_clip(), 1);

  // The end of a file goes on with the next file from its start.
  state_.set_current_clip(7);
  Tick(30101);
  EXPECT_EQ(state_.current_clip(), 8);
  EXPECT_EQ(player_.File(), "01_AMIS.mp3");
  player_.length = 40000;
  Tick(40000);
  EXPECT_EQ(state_.current_clip(), 9);
  EXPECT_EQ(player_.File(), "02_Qu_es_AMIS.mp3");
  EXPECT_EQ(player_.start, 0);

  // Near the end: the last clips of one file never run into the next file,
  // so that file is heard.
  nav_.Encabezamiento(2, false);  // 56_Paquetes_de_Idiomas.mp3, clip 267
  nav_.Seccion(false);            // 55_Plugins.mp3
  const int first = state_.current_clip();
  ASSERT_EQ(player_.File(), "55_Plugins.mp3");
  for (long long ms = 0; ms < 120000; ms += 500) Tick(ms);
  EXPECT_EQ(state_.current_clip(), 266);
  EXPECT_LT(first, 266);
  EndOfFile();
  EXPECT_EQ(player_.File(), "56_Paquetes_de_Idiomas.mp3");
  EXPECT_EQ(state_.current_clip(), 267);

  // A pause freezes everything; an unknown length is never reached.
  player_.mode = ModoReproductor::kPausa;
  Tick(0);
  EXPECT_EQ(player_.File(), "56_Paquetes_de_Idiomas.mp3");
  player_.mode = ModoReproductor::kSonando;
  player_.length = -1;
  for (long long ms = 0; ms < 120000; ms += 500) Tick(ms);
  EXPECT_EQ(state_.current_clip(), 271);
  EXPECT_EQ(player_.mode, ModoReproductor::kSonando);

  // The book's last file ends the reading.
  EndOfFile();
  EXPECT_EQ(player_.mode, ModoReproductor::kCerrado);
  EXPECT_FALSE(signals_.timer);
  EXPECT_EQ(state_.current_clip(), 0);
}

TEST_F(InstantReading, AVanishedFileStopsTheReading) {
  Open("es-amis-ayuda");
  if (IsSkipped()) return;  // the helper skipped the test
  nav_.InicioLibro();
  std::filesystem::remove(dir_ / (book_ + "/02_Qu_es_AMIS.mp3"));
  signals_.log.clear();
  state_.set_current_clip(8);
  EndOfFile();
  EXPECT_EQ(signals_.log, Log{"negative"});
  EXPECT_FALSE(signals_.timer);
  EXPECT_EQ(player_.mode, ModoReproductor::kCerrado);

  // Space on the missing file: the negative cue.
  signals_.log.clear();
  state_.set_current_clip(9);
  nav_.TocarOPausar();
  EXPECT_EQ(signals_.log, Log{"negative"});
}

TEST_F(InstantReading, PlayPauseStopAndLevel) {
  Open("es-amis-ayuda");
  if (IsSkipped()) return;  // the helper skipped the test
  state_.set_current_clip(9);
  nav_.TocarOPausar();  // nothing open: the clip's file from its start
  EXPECT_EQ(player_.File(), "02_Qu_es_AMIS.mp3");
  EXPECT_EQ(player_.mode, ModoReproductor::kSonando);
  EXPECT_TRUE(signals_.timer);
  player_.position = 1500;
  nav_.TocarOPausar();
  EXPECT_EQ(player_.mode, ModoReproductor::kPausa);
  nav_.TocarOPausar();
  EXPECT_EQ(player_.mode, ModoReproductor::kSonando);
  EXPECT_EQ(player_.position, 1500);

  nav_.CambiarNivel(true);  // 10 -> 1
  nav_.CambiarNivel(false);
  nav_.CambiarNivel(false);
  EXPECT_EQ(signals_.log, (Log{"tone 16951", "tone 169514", "tone 152563"}));
  EXPECT_EQ(player_.level, 9);

  nav_.Detener();
  EXPECT_EQ(player_.mode, ModoReproductor::kCerrado);
  EXPECT_EQ(state_.current_clip(), 0);
  EXPECT_FALSE(signals_.timer);
}

TEST_F(InstantReading, MarksStayInReadingOrder) {
  Open("es-amis-ayuda");
  if (IsSkipped()) return;  // the helper skipped the test
  auto marks = [&] { return state_.lists().md; };
  nav_.Seccion(true);  // 02_Qu_es_AMIS.mp3
  for (long long ms : {10000, 9000, 10000}) {
    player_.position = ms;
    nav_.AnadirMarcaDaisy();
  }
  nav_.InicioLibro();
  player_.position = 500;
  nav_.AnadirMarcaDaisy();
  EXPECT_EQ(marks(), (Log{"01_amis.mp3|500", "02_qu_es_amis.mp3|9000", "02_qu_es_amis.mp3|10000"}));
  EXPECT_EQ(dir_.Read(book_ + "/info_di/ncc.md"),
            "01_amis.mp3|500\r\n02_qu_es_amis.mp3|9000\r\n02_qu_es_amis.mp3|10000\r\n");

  // M goes forward in time and wraps; the current clip follows the mark, so
  // a mark made there names the file playing.
  signals_.log.clear();
  nav_.Marca(true);
  EXPECT_EQ(player_.File(), "02_Qu_es_AMIS.mp3");
  EXPECT_EQ(player_.start, 9000);
  EXPECT_EQ(state_.lists().sod[state_.current_clip()], "02_qu_es_amis.mp3");
  player_.position = 9500;
  nav_.AnadirMarcaDaisy();
  EXPECT_EQ(marks()[2], "02_qu_es_amis.mp3|9500");
  nav_.Marca(false);
  nav_.Marca(false);
  EXPECT_EQ(player_.start, 10000);
  EXPECT_EQ(signals_.log, Log{"beep"});

  // Shift+I: by number; out of range or a mark naming no file of the book
  // is refused.
  state_.lists().md.push_back("../x.mp3|5");
  state_.lists().md.push_back("sin barra");
  const struct {
    const char* typed;
    long long start;
    bool negative;
  } typed[] = {{"1", 500, false}, {"x", 500, false}, {"3", 9500, false}, {"0", -1, true},
               {"7", -1, true},   {"5", -1, true},   {"6", -1, true}};
  for (const auto& t : typed) {
    signals_.log.clear();
    player_.start = -1;
    nav_.IrAMarcaDaisy([&] { return std::string(t.typed); });
    EXPECT_EQ(player_.start, t.start) << t.typed;
    EXPECT_EQ(signals_.log, t.negative ? Log{"negative"} : Log{}) << t.typed;
  }
  state_.lists().md.resize(4);

  // The questions: No changes nothing; Yes removes and confirms.
  signals_.log.clear();
  nav_.EliminarMarcaActual([] { return false; });
  nav_.EliminarMarcas([] { return false; });
  EXPECT_EQ(marks().size(), 4u);
  state_.set_current_mark(3);
  nav_.EliminarMarcaActual([] { return true; });
  EXPECT_EQ(marks().size(), 3u);
  EXPECT_EQ(state_.current_mark(), 2);
  nav_.EliminarMarcas([] { return true; });
  EXPECT_TRUE(marks().empty());
  EXPECT_FALSE(dir_.Has(book_ + "/info_di/ncc.md"));
  nav_.EliminarMarcas([] { return true; });
  EXPECT_EQ(signals_.log, (Log{"affirmative", "affirmative", "negative"}));

  // One mark: M refuses, Shift+I 1 jumps.
  player_.position = 700;
  nav_.AnadirMarcaDaisy();
  signals_.log.clear();
  nav_.Marca(true);
  EXPECT_EQ(signals_.log, Log{"negative"});
  nav_.IrAMarcaDaisy([] { return std::string("1"); });
  EXPECT_EQ(player_.start, 700);
}

TEST_F(InstantReading, BooksSaveTheirPlaceBeforeTheSwitch) {
  Open("es-amis-ayuda");
  if (IsSkipped()) return;  // the helper skipped the test
  int opened = 0;
  nav_.Libro(true, [&] { ++opened; });
  EXPECT_EQ(signals_.log, Log{"negative"});  // one book
  dir_.CopyIn(CorpusBook("en-daisy-brochure"), "lib/other");
  state_.HacerListaLibrosDaisy(dir_ / "lib", 0);
  nav_.Seccion(true);
  state_.set_current_clip(12);  // the tick moved on: saved at the switch
  nav_.Libro(false, [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(state_.current_book(), 1);
  EXPECT_EQ(signals_.log, (Log{"negative", "beep"}));
  EXPECT_EQ(Resume(), 12);
}

}  // namespace
}  // namespace daisy
