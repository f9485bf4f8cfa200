// What the converter prints before anything else: its name, version and
// credit line, at most once per run; and the usage text.
#pragma once

#include <ostream>
#include <string_view>

#include "converter/settings.h"

namespace converter {

// Console lines end with CR LF, as the converter has always written them.
inline constexpr std::string_view kBanner =
    "Vorandel 1.03f\r\n"
    "Testi in voce: libri parlati in MP3 per chi legge con le orecchie\r\n"
    "\r\n";

inline constexpr std::string_view kNoArgumentsHint =
    "Digitare VORANDEL /? per visualizzare la sintassi del comando\r\n";

extern const std::string_view kUsageText;

// Prints the banner unless it was printed already.
void PrintBanner(ConverterSettings& settings, std::ostream& out);

}  // namespace converter
