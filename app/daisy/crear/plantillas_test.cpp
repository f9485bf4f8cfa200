/*
 * Checks the template helpers on fixed cases: time texts, how free keys are chosen and read, that
 * each template is recognized as its own kind and named, how typed text and titles become
 * Windows-1252 book text, and line splitting and joining.
 */
#include "app/daisy/crear/plantillas.h"

#include <gtest/gtest.h>

namespace app::crear {
namespace {

TEST(PlantillasDaisy, TimeTexts) {
  const struct {
    long long ms;
    const char* texto;
  } casos[] = {{0, "0.000"}, {5, "0.005"}, {999, "0.999"}, {1000, "1.000"}, {83250, "83.250"}, {3723004, "3723.004"}};
  for (const auto& c : casos) EXPECT_EQ(TextoTiempo(c.ms), c.texto) << c.ms;
  EXPECT_EQ(TextoHoras(3723999), "01:02:03");
  EXPECT_EQ(TextoHoras(0), "00:00:00");
}

TEST(PlantillasDaisy, KeysTakeTheFirstTextNotInTheFile) {
  EXPECT_EQ(ClaveLibre(""), "[0]");
  // A number whose key no longer appears is free again.
  EXPECT_EQ(ClaveLibre("[1]<p/>\r\n"), "[0]");  // a freed [0] is taken again
  EXPECT_EQ(ClaveLibre("[0]a\r\n[1]b\r\n[3]c\r\n"), "[2]");
  EXPECT_EQ(ClaveLibre("[0]x [11]"), "[1]");  // [11] does not hold [1]
  EXPECT_EQ(ClaveDeLinea("[12]<p id=\"%id%\">"), "[12]");
  EXPECT_EQ(ClaveDeLinea("12]<p>"), "");
  EXPECT_EQ(ClaveDeLinea("[]<p>"), "");
}

TEST(PlantillasDaisy, TemplatesAndTheirKinds) {
  const struct {
    TipoEntrada tipo;
    int nivel;
    const char* texto;
    const char* nombre;
  } casos[] = {
      {TipoEntrada::kEncabezamiento, 2,
       "<h2 id=\"%id%\"><a href=\"0000.obj#%id%\">T</a></h2>", "Encabezamiento 2"},
      {TipoEntrada::kPagina, 0,
       "<span class=\"page-normal\" id=\"%id%\"><a href=\"0000.obj#%id%\">%numpag%</a></span>", "Página"},
      {TipoEntrada::kParrafo, 0, "<p id=\"%id%\">T</p>", "Párrafo"},
  };
  for (const auto& c : casos) {
    // Templates link to the .obj; generation later rewrites ".obj#" to ".smil#".
    const std::string linea = PlantillaEntrada(c.tipo, c.nivel, "0000.obj", "T");
    EXPECT_EQ(linea, c.texto);
    TipoEntrada tipo;
    int nivel;
    // The kind must be recognized with a key in front, as lines stand in ncc.obj.
    ASSERT_TRUE(TipoDeLinea("[4]" + linea, tipo, nivel));
    EXPECT_EQ(NombreEntrada(tipo, nivel), c.nombre);
  }
  EXPECT_EQ(PlantillaClip("0000.mp3", "1.200"),
            "<audio src=\"0000.mp3\" clip-begin=\"npt=1.200s\" clip-end=\"npt=%final%s\" id=\"%id%\"/>");
}

TEST(PlantillasDaisy, TypedTextsAndTitlesAreSafeInTheBook) {
  const struct {
    const char* tecleado;
    const char* entrada;
  } casos[] = {
      {"", "\xB7"},
      {"capítulo 3", "\xB7"},
      {"SIGUIENTE NÚMERO DE PÁGINA", "\xB7"},
      {"Capítulo tres", "Cap\xEDtulo tres"},
      {"Cuentos & leyendas", "Cuentos &amp; leyendas"},
      {"a<b>\"c\"", "a&lt;b&gt;&quot;c&quot;"},
      {"€ y 日", "\x80 y &#26085;"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoEntrada(c.tecleado), c.entrada) << c.tecleado;
  EXPECT_EQ(TextoLibro("Año \"1\""), "A\xF1o &quot;1&quot;");
}

TEST(PlantillasDaisy, LinesReadAnyEndAndWriteCrLf) {
  EXPECT_EQ(Lineas("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(Lineas("").empty());
  EXPECT_EQ(UnirLineas({"a", "b"}), "a\r\nb\r\n");
}

}  // namespace
}  // namespace app::crear
