// vorandel: turns text files into numbered MP3 files spoken by the speech
// library. Every error ends the run with a report and exit status 0.
#include <iostream>
#include <string>
#include <vector>

#include "converter/error.h"
#include "converter/error_report.h"
#include "converter/startup.h"
#include "converter/startup_summary.h"
#include "platform/console.h"
#include "platform/program_folder.h"

namespace {

void Run(const std::vector<std::string>& args, converter::ConverterSettings& settings) {
  converter::ProgramFiles files{platform::ProgramFolder("VORANDEL_HOME", "vorandel")};
  converter::JobList job;
  converter::StartUp(args, files, settings, job, std::cout);
  converter::PrintStartupSummary(settings, job, std::cout);  // the conversion takes over here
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
