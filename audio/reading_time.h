// The spoken length of a set of sound files as the reader hears it:
// "2 horas 1 minuto 0 segundos". Whole hours, minutes and seconds (parts of
// a second are dropped); the singular only for exactly 1.
#pragma once

#include <string>

namespace audio {

std::string TextoHorasLectura(double seconds);

}  // namespace audio
