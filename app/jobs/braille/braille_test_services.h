// The job services for the Braille tests: a temporary program folder, an
// origin and a destination, the scripted answerer, the real cue service
// writing its cue log, a joining waiter and the button's captions kept.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/core/test_folder.h"
#include "app/dialogs/scripted_dialogs.h"
#include "app/jobs/servicios.h"
#include "app/jobs/trabajos_orbaline.h"
#include "audio/cue_service.h"
#include "platform/program_search.h"

namespace app {

// The corpus sits under the shared folder the build names; NeedsCorpus skips a test when it is
// absent.
inline const std::filesystem::path kCorpus = std::filesystem::path(ORB_SHARED_DIR) / "corpus";

class BrailleJobTest : public testing::Test {
 protected:
  // Makes prog, origen and destino in a fresh folder and points ORBALINE_CUE_LOG at cues.log
  // there, keeping any earlier value. It then wires the services to the fixture's own members:
  // button captions are collected in botones_, and window captions are dropped.
  BrailleJobTest() {
    std::filesystem::create_directories(dir_.File("prog"));
    std::filesystem::create_directories(dir_.File("origen"));
    std::filesystem::create_directories(dir_.File("destino"));
    if (const char* old = ::getenv("ORBALINE_CUE_LOG")) old_cue_log_ = old;
    ::setenv("ORBALINE_CUE_LOG", dir_.File("cues.log").c_str(), 1);
    servicios_.cues = &cues_;
    servicios_.waiter = &waiter_;
    servicios_.ajustes = &ajustes_;
    servicios_.ruta_ajustes = dir_.File("prog/orbaline.ini");
    servicios_.layout = ProgramLayout::For(dir_.File("prog") + "/");
    servicios_.programas.pdftotext = platform::FindProgramInPath("pdftotext", platform::ProcessSearchPath());
    servicios_.caption_boton = [this](const std::string& c) { botones_.push_back(c); };
    servicios_.caption_ventana = [](const std::string&) {};
    // An empty script from the start means servicios_.dialogs is set before any test calls
    // Answers.
    Answers({});
  }
  // Restores or removes the variable so later tests see the environment as it was.
  ~BrailleJobTest() override {
    if (old_cue_log_) ::setenv("ORBALINE_CUE_LOG", old_cue_log_->c_str(), 1);
    else ::unsetenv("ORBALINE_CUE_LOG");
  }

  // emplace destroys the previous scripted dialogs and builds new ones, so earlier answers and the
  // record of questions asked are dropped.
  void Answers(std::vector<std::string> answers) {
    dialogs_.emplace(std::move(answers));
    servicios_.dialogs = &*dialogs_;
  }
  // The cue log's kinds ("affirmative", "end-of-copy" ...) in order.
  std::vector<std::string> CueKinds() const {
    std::vector<std::string> kinds;
    std::ifstream log(dir_.File("cues.log"));
    // A line's kind is the text before its first space; a line without a space is kept whole.
    for (std::string line; std::getline(log, line);) kinds.push_back(line.substr(0, line.find(' ')));
    return kinds;
  }
  std::string Origen(const std::string& nombre = "") const {
    // An empty name gives the origen folder itself.
    return nombre.empty() ? dir_.File("origen") : dir_.File("origen/" + nombre);
  }
  std::string Copiar(const std::filesystem::path& desde, const std::string& nombre) const {
    std::filesystem::copy_file(desde, Origen(nombre), std::filesystem::copy_options::overwrite_existing);
    return Origen(nombre);
  }
  void NeedsCorpus() const {
    if (!std::filesystem::exists(kCorpus)) GTEST_SKIP() << "shared corpus absent: " << kCorpus;
  }

  TestFolder dir_;
  std::optional<std::string> old_cue_log_;
  std::optional<ScriptedDialogs> dialogs_;
  audio::CueService cues_{audio::CueSettings{}};
  JoiningWaiter waiter_;
  Ajustes ajustes_;
  std::vector<std::string> botones_;
  ServiciosTrabajo servicios_;
  // Declared after servicios_, so that member is already constructed when this one is built; the
  // constructor body fills the services afterwards.
  TrabajosOrbaline trabajos_{servicios_};
};

}  // namespace app
