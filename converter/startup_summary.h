// What start-up settled, shown on the console.
#pragma once

#include <ostream>

#include "converter/job_list.h"
#include "converter/settings.h"

namespace converter {

// Prints the banner (verbosity above 0), the settings in effect and the job
// list, one item per line.
void PrintStartupSummary(ConverterSettings& settings, const JobList& job, std::ostream& out);

}  // namespace converter
