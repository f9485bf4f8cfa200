/*
 * Tests the program watch with real sh, sleep and pdftotext processes. It covers command-line
 * quoting and tool recognition, the timer path that sees an end exactly once, and a start failure
 * that arms nothing. It also covers a chained batch through Esperar whose timing shows that ends
 * are taken without tick delays, a time limit and a cancel that end a whole process group, and
 * Detener. reloj calls are pushed into a vector so their order can be checked.
 */
#include "app/jobs/ejecutor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/core/orbaline_error.h"
#include "platform/program_search.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Only argv and the own-group flag are set; the other ProcessSpec fields keep their defaults.
platform::ProcessSpec Orden(std::vector<std::string> argv, bool own_group = false) {
  platform::ProcessSpec spec;
  spec.argv = std::move(argv);
  spec.own_process_group = own_group;
  return spec;
}

long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(EjecutorTexts, CommandLineAndCountedTools) {
  // The path with a blank and the empty last argument get quotes; the other arguments do not.
  EXPECT_EQ(LineaDeOrden({"/usr/bin/pdftotext", "-enc", "UTF-8", "/a b/libro.pdf", ""}),
            "/usr/bin/pdftotext -enc UTF-8 \"/a b/libro.pdf\" \"\"");
  // The cases cover upper case with .exe, a folder named OtrosExe in the path, a name that merely
  // starts with lame, and an empty argv.
  struct Case {
    std::vector<std::string> argv;
    bool counted;
  } cases[] = {
      {{"/usr/bin/pdftotext", "x.pdf"}, true}, {{"LAME.EXE"}, true},     {{"/opt/OtrosExe/descomp/unzip"}, true},
      {{"unar", "x.rar"}, true},               {{"unrar"}, true},        {{"/usr/bin/vorandel", "@l"}, false},
      {{"/usr/bin/soffice"}, false},           {{"/usr/bin/lamex"}, false}, {{}, false},
  };
  // The streamed command line names the failing case.
  for (const Case& c : cases) EXPECT_EQ(EsHerramientaContada(c.argv), c.counted) << LineaDeOrden(c.argv);
}

// The window's way: the timer armed at the start, ticks until the end, the
// end seen once (counter, disarm, callback).
TEST(Ejecutor, TimerTicksSeeTheEndOnce) {
  std::vector<bool> reloj;
  Ejecutor ejecutor([&](bool armado) { reloj.push_back(armado); });
  int finales = 0;
  FinDePrograma visto;
  ejecutor.ExecuteClick(Orden({"sh", "-c", "sleep 0.3; exit 4"}), [&](const FinDePrograma& fin) {
    ++finales;
    visto = fin;
  });
  EXPECT_TRUE(ejecutor.Vigilando());
  EXPECT_EQ(reloj, std::vector<bool>{true});
  // The first tick comes right after the start, while the 0.3 s sleep is still running.
  EXPECT_TRUE(ejecutor.Repetir1());  // still sleeping
  int ticks = 1;
  while (ejecutor.Repetir1()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(Ejecutor::kIntervaloMs));
    // Caps the loop at 100 ticks (about 20 s), so a hung process fails the test instead of
    // blocking it.
    ASSERT_LT(++ticks, 100);
  }
  // A tick after the end stays false and does not run the callback again.
  EXPECT_FALSE(ejecutor.Repetir1());
  EXPECT_FALSE(ejecutor.Vigilando());
  EXPECT_EQ(reloj, (std::vector<bool>{true, false}));
  EXPECT_EQ(finales, 1);
  EXPECT_EQ(visto.codigo, 4);
  EXPECT_FALSE(visto.detenido);
  EXPECT_EQ(visto.linea, "sh -c \"sleep 0.3; exit 4\"");
  // sh is not in the counted list, so Terminados stays 0.
  EXPECT_EQ(ejecutor.Terminados(), 0);  // not a counted tool
}

TEST(Ejecutor, AProgramThatCannotStartIsReportedAndNothingIsArmed) {
  std::vector<bool> reloj;
  Ejecutor ejecutor([&](bool armado) { reloj.push_back(armado); });
  try {
    ejecutor.ExecuteClick(Orden({"/nonexistent/pdftotext", "a b.pdf"}));
    FAIL() << "no error";
  } catch (const OrbalineError& e) {
    // Both the fixed prefix and the argv quoting appear in the message.
    EXPECT_STREQ(e.what(), "Error al ejecutar /nonexistent/pdftotext \"a b.pdf\"");
  }
  EXPECT_FALSE(ejecutor.Vigilando());
  // Empty because the failed start never called reloj.
  EXPECT_TRUE(reloj.empty());
  EXPECT_EQ(ejecutor.Terminados(), 0);
}

// A batch's way: each end taken at once (no tick's delay), the next program
// started from the end of the one before, the tools counted.
TEST(Ejecutor, WaitTakesEachEndAtOnceAndCountsTools) {
  const char* kTool = "/usr/bin/pdftotext";
  if (!platform::IsExecutableFile(kTool)) GTEST_SKIP() << "pdftotext is not installed";
  Ejecutor ejecutor;
  int restantes = 4;
  std::function<void(const FinDePrograma&)> siguiente = [&](const FinDePrograma& fin) {
    EXPECT_EQ(fin.codigo, 0);
    // The callback starts the next run with itself as callback, so Esperar keeps waiting through
    // four programs and answers the last end.
    if (--restantes > 0) ejecutor.ExecuteClick(Orden({kTool, "-v"}), siguiente);
  };
  const auto inicio = Clock::now();
  ejecutor.ExecuteClick(Orden({kTool, "-v"}), siguiente);
  const FinDePrograma fin = ejecutor.Esperar();
  EXPECT_EQ(restantes, 0);
  EXPECT_EQ(fin.codigo, 0);
  EXPECT_EQ(ejecutor.Terminados(), 4);
  // Four ends seen by 200 ms ticks alone would take 800 ms at least.
  EXPECT_LT(MsSince(inicio), 780);
  ejecutor.ReiniciarTerminados();
  EXPECT_EQ(ejecutor.Terminados(), 0);
}

TEST(Ejecutor, TimeLimitAndCancelEndTheProgramAndItsGroup) {
  for (bool por_limite : {true, false}) {
    Ejecutor ejecutor;
    // The shell's child would outlive a kill of the shell alone.
    ejecutor.ExecuteClick(Orden({"sh", "-c", "sleep 30 & wait"}, true));
    const auto inicio = Clock::now();
    // A limit of 300 ms or a cancel after 250 ms; either way Esperar calls Detener, and the end is
    // marked detenido with code -1.
    const FinDePrograma fin = por_limite ? ejecutor.Esperar(300) : ejecutor.Esperar(0, [&] { return MsSince(inicio) > 250; });
    EXPECT_TRUE(fin.detenido);
    EXPECT_EQ(fin.codigo, -1);
    // The lower bound sits just under the trigger; the 5000 ms upper bound shows that the
    // backgrounded sleep 30 did not hold the wait.
    EXPECT_GE(MsSince(inicio), 240);
    EXPECT_LT(MsSince(inicio), 5000);
    EXPECT_FALSE(ejecutor.Vigilando());
  }
}

TEST(Ejecutor, StopEndsTheWatchedProgramAndRunsItsEnd) {
  std::vector<bool> reloj;
  Ejecutor ejecutor([&](bool armado) { reloj.push_back(armado); });
  bool visto = false;
  ejecutor.ExecuteClick(Orden({"sleep", "30"}), [&](const FinDePrograma& fin) { visto = fin.detenido; });
  // Detener calls Fin directly, so visto is set before it returns, with no tick.
  ejecutor.Detener();
  EXPECT_TRUE(visto);
  EXPECT_FALSE(ejecutor.Vigilando());
  EXPECT_EQ(reloj, (std::vector<bool>{true, false}));
  ejecutor.Detener();  // nothing watched: nothing happens
  // No third reloj call.
  EXPECT_EQ(reloj.size(), 2u);
}

}  // namespace
}  // namespace app
