/*
 * Pairs seconds with the exact expected text, covering zero, singular units, dropped fractions
 * such as 59.999, hours past a day, and negative input.
 */
#include "audio/reading_time.h"

#include <gtest/gtest.h>

namespace audio {
namespace {

TEST(TextoHorasLectura, SingularOnlyForOne) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "0 horas 0 minutos 0 segundos"},
      {1, "0 horas 0 minutos 1 segundo"},
      {61, "0 horas 1 minuto 1 segundo"},
      {3600, "1 hora 0 minutos 0 segundos"},
      {3661.99, "1 hora 1 minuto 1 segundo"},
      {7322, "2 horas 2 minutos 2 segundos"},
      {59.999, "0 horas 0 minutos 59 segundos"},
      {90000, "25 horas 0 minutos 0 segundos"},
      {-3, "0 horas 0 minutos 0 segundos"},
  };
  // The seconds value names the failing case.
  for (const auto& c : cases) EXPECT_EQ(TextoHorasLectura(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace audio
