// The conversion: walks the job list, cuts each text into fragments, has
// each one spoken into its numbered MP3 file, keeps the restore file
// current and reports progress.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "converter/job_list.h"
#include "converter/settings.h"
#include "converter/speech_sink.h"

namespace converter {

struct DriverIo {
  std::ostream& out;
  std::istream& in;
  // Prints the banner and sets settings.banner_printed.
  std::function<void()> print_banner;
};

// `job.files.front()` is the file in hand and `job.position` where it
// resumes (none: from the start). `restore_path` is the restore file, kept
// current outside test mode and deleted once the last file is done.
// Throws ConverterError on failure and StopSilently after a "no" to the
// deletion question; the speech sink is closed and the current directory
// restored either way.
void RunConversion(ConverterSettings& settings, JobList& job, const std::string& restore_path,
                   SpeechSink& speech, const DriverIo& io);

}  // namespace converter
