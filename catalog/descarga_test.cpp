/*
 * Tests the catalogue download helpers: reading a work number with an optional CD count, building
 * the CD choice and the CD number, and filling a download command template.
 */
#include "catalog/descarga.h"

#include <gtest/gtest.h>

namespace catalog {
namespace {

// The count follows the last underscore. No count, a non-number or zero gives 1, a leading
// underscore stays in the number, and a huge count is cut to kMaxCds.
TEST(Descarga, ReadsNumberAndCdCount) {
  struct Caso {
    const char* texto;
    const char* numero;
    int cds;
  } casos[] = {
      {"1234_3", "1234", 3},  {"1234_", "1234", 1},      {"1234_x", "1234", 1},   {"_5", "_5", 1},
      {"1234", "1234", 1},    {"12_34_2", "12_34", 2},   {"7_0", "7", 1},         {"7_99999999999", "7", kMaxCds},
      {"", "", 1},
  };
  for (const Caso& c : casos) {
    NumeroObra n = LeerNumeroObra(c.texto);
    EXPECT_EQ(n.numero, c.numero) << c.texto;
    EXPECT_EQ(n.cds, c.cds) << c.texto;
  }
}

TEST(Descarga, CdQuestionAndNumber) {
  EXPECT_EQ(ListaDeCds(3), "[2 0 \"CD 1|CD 2|CD 3\"]");
  EXPECT_EQ(CdDosCifras(1), "02");
  // The CD number is the index plus one in at least two digits: 1 gives "02", 99 gives "100".
  EXPECT_EQ(CdDosCifras(99), "100");
}

TEST(Descarga, TemplateTakesNumberCdAndCodeWhateverTheCase) {
  // Placeholders match in any case, but only the first occurrence of each is filled; the number
  // and the CD are joined by an underscore.
  EXPECT_EQ(ComandoDescarga("https://www.bib.es/get?l=%LIBRO%&u=%UsuarioBdOnce%&again=%libro%", "1234", "02",
                            "51726384b"),
            "https://www.bib.es/get?l=1234_02&u=51726384b&again=%libro%");
  EXPECT_EQ(ComandoDescarga("", "1234", "", "x"), "");
  EXPECT_EQ(ComandoDescarga("w/%libro%", "1234", "", "x"), "w/1234");
  // Catalogue data cannot reach into the command: it is percent-encoded.
  EXPECT_EQ(ComandoDescarga("w/%libro%?u=%usuariobdonce%", "1 2&x=%usuariobdonce%;\xC3\xB1", "", "c"),
            "w/1%202%26x%3D%25usuariobdonce%25%3B%C3%B1?u=c");
}

}  // namespace
}  // namespace catalog
