/*
 * Maps each outside program to its own-copy path and its search name, then resolves it, preferring
 * an executable own copy under the program folder over the search path. The office program is
 * resolved separately, from an override or from soffice.
 */
#include "app/startup/outside_programs.h"

#include "platform/program_search.h"

namespace app {

const char* OwnCopyPath(OutsideProgram program) {
  switch (program) {
    case OutsideProgram::kLame: return "lame/lame";
    case OutsideProgram::kUnzip: return "descomp/unzip";
    case OutsideProgram::kUnar: return "descomp/unar";
    case OutsideProgram::kPdfToText: return "pdfaansi/pdftotext";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

const char* ProgramName(OutsideProgram program) {
  switch (program) {
    case OutsideProgram::kLame: return "lame";
    case OutsideProgram::kUnzip: return "unzip";
    case OutsideProgram::kUnar: return "unar";
    case OutsideProgram::kPdfToText: return "pdftotext";
  }
  return "";
}

std::string ResolveOutsideProgram(OutsideProgram program, const ProgramLayout& layout,
                                  const std::string& search_path) {
  const std::string own = ResolvePathCase(layout.otros_exe, OwnCopyPath(program));
  // A copy that exists but is not executable is passed over in favour of the search path.
  if (platform::IsExecutableFile(own)) return own;
  return platform::FindProgramInPath(ProgramName(program), search_path);
}

std::string ResolveOfficeProgram(const std::optional<std::string>& forced,
                                 const std::string& search_path) {
  if (forced) return forced->empty() ? "" : platform::FindProgramInPath(*forced, search_path);
  return platform::FindProgramInPath("soffice", search_path);
}

}  // namespace app
