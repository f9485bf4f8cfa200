/*
 * Checks, through the log a real CueService writes, that the record's sound choices reach the
 * cues: a present file plays, a missing file falls back to the beep, and an unset file becomes a
 * tone.
 */
#include "app/window/cue_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

// The sound choices of the record reach the cues the program plays.
TEST(CueSettingsFor, TheCuesFollowTheRecordsSoundChoices) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path folder = fs::path(testing::TempDir()) / ("window_cues_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "accesori/sonidos");
  fs::copy_file(fs::path(ORB_SOURCE_DIR) / "app/resources/accesori/sonidos/campana.wav",
                folder / "accesori/sonidos/campana.wav");
  const std::string log = (folder / "cues.log").string();
  // The log named here is read back below, line by line, once the service is gone.
  setenv("ORBALINE_CUE_LOG", log.c_str(), 1);
  setenv("ORBALINE_ALSA_DEVICE", "null", 1);
  setenv("ORBALINE_AUDIO_SINK", "fakesink sync=true", 1);

  Ajustes ajustes;
  ajustes.SonAfirm = "campana.wav";
  // This file is never copied into the folder, so the end-of-copy cue is logged as the beep.
  ajustes.SonFinCopia = "no_existe.wav";
  ajustes.SonDef = 3;
  // No negative file is set, so that cue is a tone, logged with this frequency and then SonDef 3
  // and volume 2.
  ajustes.fSonDefNeg = 523;
  ajustes.VolSonDef = 2;
  {
    // The service lives only in this block, so it has ended before the log is read.
    audio::CueService cues(CueSettingsFor(ajustes, folder.string() + "/"));
    EXPECT_EQ(cues.Volume(), 2);
    cues.Affirmative();
    cues.Negative();
    cues.EndOfCopy();
    cues.WaitForFiles(5000);
  }
  std::vector<std::string> lines;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "affirmative file " + folder.string() + "/accesori/sonidos/campana.wav",
                       "negative tone 523.00 3 2", "end-of-copy beep"}));

  for (const char* name : {"ORBALINE_CUE_LOG", "ORBALINE_ALSA_DEVICE", "ORBALINE_AUDIO_SINK"}) unsetenv(name);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace app
