/*
 * Runs the start-up steps in order. The encoder path is set first, then the modes that stop at
 * once. The settings file, and then the command line over it, fill the settings. The destination
 * is made absolute, the speech library is located, and finally the job list is either loaded from
 * the restore file or built from the inputs. In a resumed run the restore file's destination,
 * fragment size and group size replace the values from the settings.
 */
#include "converter/startup.h"

#include "converter/banner.h"
#include "converter/command_line.h"
#include "converter/error.h"
#include "converter/inputs.h"
#include "converter/restore_file.h"
#include "converter/settings_file.h"
#include "converter/setup_command.h"
#include "platform/file_probe.h"
#include "platform/paths.h"

namespace converter {
namespace {

// The modes that end before the settings file is read.
void RunImmediateModes(const std::vector<std::string>& args, const ProgramFiles& files,
                       ConverterSettings& settings, std::ostream& out) {
  // Each immediate mode prints and then ends the run with StopSilently.
  if (args.empty()) {
    PrintBanner(settings, out);
    out << kNoArgumentsHint;
    throw StopSilently{};
  }
  if (args[0] == "/?") {
    PrintBanner(settings, out);
    out << kUsageText;
    throw StopSilently{};
  }
  // The set-up command runs before the settings file is read, so it still works when that file is
  // missing or invalid.
  if (IsSetupCommand(args[0])) {
    RunSetupCommand(args, files.SettingsFile(), settings, out);
    throw StopSilently{};
  }
}

void SettleDestination(ConverterSettings& settings) {
  // Test mode leaves the destination as given. When resuming, the destination is skipped here
  // because the restore file supplies it later.
  if (settings.test_mode) {
    settings.message_windows = false;
  } else if (!settings.resume) {
    settings.destination = platform::MakeAbsolute(settings.destination);
    // The trailing "/" lets later code join file names straight onto the destination.
    if (!settings.destination.ends_with('/')) settings.destination += '/';
  }
}

// There is no registry to search on this platform: the library is the one
// named in the settings or the one in the current directory.
void LocateSpeechLibrary(ConverterSettings& settings) {
  if (settings.speech_library_explicit) return;
  // The name is probed relative to the current directory.
  if (platform::ProbeRegularFile(std::string(kSpeechLibraryName)) != 0) {
    throw ConverterError(std::string(kSpeechLibraryNotFound));
  }
  settings.speech_library = std::string(kSpeechLibraryName);
}

void LoadRestoreFile(const ProgramFiles& files, ConverterSettings& settings, JobList& job,
                     std::ostream& out) {
  job = ReadRestoreFile(files.RestoreFile(), settings.fragment_size);
  settings.destination = job.destination;
  // The parser's limits (1..131072 for the fragment size, 0 or 5..50 for the group size) keep
  // these casts to int in range.
  settings.fragment_size = static_cast<int>(job.fragment_size);
  settings.group_size = static_cast<int>(job.group_size);
  // Every listed input must still be a regular file before the conversion resumes.
  for (const std::string& path : job.files) {
    int error = platform::ProbeRegularFile(path);
    if (error != 0) throw FileNotFound(path, error);
  }
  // Layout options given on the command line have just been overwritten by the restore file, so
  // the user is warned.
  if (settings.layout_option_given) {
    out << "***AVVISO: Alcune impostazioni sono state prelevate dal file di ripristino\r\n";
  }
}

void CreateJobList(const std::vector<std::string>& inputs, const ProgramFiles& files,
                   const ConverterSettings& settings, JobList& job) {
  // Resetting the job leaves no position, so a new job starts at its first file.
  job = JobList{};
  job.destination = settings.destination;
  job.fragment_size = settings.fragment_size;
  job.group_size = settings.group_size;
  job.files = ResolveInputs(inputs);
  // Test mode leaves no restore file behind.
  if (!settings.test_mode) WriteRestoreFile(files.RestoreFile(), job);
}

}  // namespace

void StartUp(const std::vector<std::string>& args, const ProgramFiles& files,
             ConverterSettings& settings, JobList& job, std::ostream& out) {
  settings.encoder_library = files.EncoderLibrary();
  RunImmediateModes(args, files, settings, out);
  ReadSettingsFile(files.SettingsFile(), settings);
  // The command line is applied after the settings file, so its options win; what it returns are
  // the input arguments.
  std::vector<std::string> inputs = ApplyCommandLine(args, settings);
  SettleDestination(settings);
  LocateSpeechLibrary(settings);
  if (settings.resume) {
    LoadRestoreFile(files, settings, job, out);
  } else {
    CreateJobList(inputs, files, settings, job);
  }
}

}  // namespace converter
