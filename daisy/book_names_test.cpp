/*
 * A table of titles with their expected folder name and short title, covering ":", refused and
 * control characters, multibyte letters, and titles that leave nothing or only dots.
 */
#include "daisy/book_names.h"

#include <gtest/gtest.h>

namespace daisy {
namespace {

TEST(BookNames, FolderAndShortTitle) {
  struct Case {
    const char* title;
    const char* folder;
    const char* short_title;
  } cases[] = {
      {"El libro de arena", "El libro de arena", "Ellibrod"},
      {"Madrid: guía", "Madrid, guía", "Madrid,g"},
      {"DAISY:AG brochure", "DAISY,AG brochure", "DAISY,AG"},
      {"  a/b\\c*d?e\"f<g>h|i\tj\r\nk  ", "a b c d e f g h i j k", "abcdefgh"},
      {"Ñandú árboles éxito", "Ñandú árboles éxito", "Ñandúárb"},
      {"", "Título desconocido", "Títulode"},
      {" ? ", "Título desconocido", "Títulode"},
      {"..", "Título desconocido", "Títulode"},
      {"...", "...", "..."},
  };
  // "..." is kept because only "." and ".." fall back to the unknown title, whose short form is
  // "Títulode".
  for (const Case& c : cases) {
    EXPECT_EQ(NombreDeCarpeta(c.title), c.folder) << c.title;
    EXPECT_EQ(TituloCorto(c.title), c.short_title) << c.title;
  }
}

}  // namespace
}  // namespace daisy
