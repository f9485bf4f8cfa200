// The outside programs ORBALINE starts, each resolved in one place: the
// program folder's own copy under accesori/OtrosExe when there is one (names
// without regard to case), else the program of that name on the search path.
// An empty path means the program is not available.
#pragma once

#include <optional>
#include <string>

#include "app/startup/program_layout.h"

namespace app {

enum class OutsideProgram { kLame, kUnzip, kUnar, kPdfToText };

// Where the program folder may hold its own copy, below accesori/OtrosExe.
const char* OwnCopyPath(OutsideProgram program);
// The name searched on the path.
const char* ProgramName(OutsideProgram program);

std::string ResolveOutsideProgram(OutsideProgram program, const ProgramLayout& layout,
                                  const std::string& search_path);

// The office program that converts word-processor documents (the
// "Word.Application" capability): `forced` when given (empty: none), else
// soffice on the search path.
std::string ResolveOfficeProgram(const std::optional<std::string>& forced,
                                 const std::string& search_path);

}  // namespace app
