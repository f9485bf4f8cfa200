/*
 * PauseAnnotation(1000) gives "`p1000", as used in the default tail pause.
 */
#include "converter/settings.h"

namespace converter {

std::string PauseAnnotation(int ms) { return "`p" + std::to_string(ms); }

}  // namespace converter
