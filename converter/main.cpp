// vorandel: turns text files into numbered MP3 files spoken by the speech
// library. Every error ends the run with a report and exit status 0.
#include <iostream>
#include <string>
#include <vector>

#include "converter/banner.h"
#include "converter/driver.h"
#include "converter/error.h"
#include "converter/error_report.h"
#include "converter/startup.h"
#include "converter/test_mode_speech.h"
#include "converter/vox_speech.h"
#include "platform/console.h"
#include "platform/program_folder.h"

namespace {

void Run(const std::vector<std::string>& args, converter::ConverterSettings& settings) {
  converter::ProgramFiles files{platform::ProgramFolder("VORANDEL_HOME", "vorandel")};
  converter::JobList job;
  converter::StartUp(args, files, settings, job, std::cout);
  const converter::DriverIo io{std::cout, std::cin,
                               [&settings] { converter::PrintBanner(settings, std::cout); }};
  if (settings.test_mode) {
    converter::TestModeSpeech speech(settings, std::cout);
    converter::RunConversion(settings, job, files.RestoreFile(), speech, io);
    return;
  }
  converter::VoxSpeech speech(settings, std::cout);
  converter::RunConversion(settings, job, files.RestoreFile(), speech, io);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  converter::ConverterSettings settings;
  platform::SaveConsoleTitle();
  try {
    Run(args, settings);
  } catch (const converter::StopSilently&) {
  } catch (const std::exception& e) {
    converter::ReportError(e.what(), settings, std::cout);
  }
  std::cout.flush();
  platform::RestoreConsoleTitle();
  return 0;
}
