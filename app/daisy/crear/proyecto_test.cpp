/*
 * Tests the project functions against a temporary folder: creating and listing projects and
 * sounds, adding and undoing entries across ncc.obj and a sound's .obj, and forgetting a sound
 * while its twin is kept.
 */
#include "app/daisy/crear/proyecto.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/orbaline_error.h"
#include "app/core/test_folder.h"
#include "platform/attributes.h"

namespace app::crear {
namespace {

namespace fs = std::filesystem;

TEST(ProyectoDaisy, ProjectsAndSoundsAreListedAndNamed) {
  TestFolder dir;
  // The second call finds the folder made by the first and reports kExiste instead of throwing.
  EXPECT_EQ(CrearProyecto(dir.Path(), "Cuentos & leyendas"), NuevoProyecto::kCreado);
  EXPECT_EQ(CrearProyecto(dir.Path(), "Cuentos & leyendas"), NuevoProyecto::kExiste);
  // Each title breaks one TituloValido rule: a slash, "..", ".." inside the name, a leading dot,
  // or being empty.
  for (const char* malo : {"a/b", "..", "x..y", ".oculto", ""}) {
    EXPECT_THROW(CrearProyecto(dir.Path(), malo), OrbalineError) << malo;
  }
  fs::create_directory(dir.File(".otro"));
  dir.Write("suelto.txt", "");
  // The hidden folder and the loose file are not projects.
  EXPECT_EQ(ListarProyectos(dir.Path()), std::vector<std::string>{"Cuentos & leyendas"});
  const std::string p = dir.File("Cuentos & leyendas");
  EXPECT_TRUE(fs::exists(p + "/ncc.obj"));
  EXPECT_TRUE(platform::GetAttributes(p + "/ncc.obj") & platform::kAttrHidden);

  EXPECT_EQ(SiguienteWav(p), "0000.wav");
  dir.Write("Cuentos & leyendas/0000.wav", "");
  dir.Write("Cuentos & leyendas/0001.mp3", "");
  dir.Write("Cuentos & leyendas/Voz.MP3", "");
  dir.Write("Cuentos & leyendas/nota.wav", "");
  dir.Write("Cuentos & leyendas/0000.obj", "");
  // 0000 is taken as a WAV and 0001 as an MP3, so 0002 is the first free base.
  EXPECT_EQ(SiguienteWav(p), "0002.wav");
  // "nota.wav" is not four digits and the .obj is no sound. "Voz.MP3" counts by its
  // case-insensitive extension and sorts after the digits.
  EXPECT_EQ(ListarSonidos(p), (std::vector<std::string>{"0000.wav", "0001.mp3", "Voz.MP3"}));
}

TEST(ProyectoDaisy, EntriesLinkNccAndClipsAndUndoInOrder) {
  TestFolder dir;
  // The temporary folder itself is the project, with no ncc.obj yet; reads of missing files give
  // no lines.
  Proyecto p(dir.Path());
  ASSERT_EQ(p.AnadirEntrada("0000.wav", TipoEntrada::kEncabezamiento, 1, "Capítulo 1", 0), Anadido::kHecho);
  ASSERT_EQ(p.AnadirEntrada("0000.wav", TipoEntrada::kPagina, 0, "", 83250), Anadido::kHecho);
  EXPECT_EQ(p.LineasNcc(), (std::vector<std::string>{
                               "[0]<h1 id=\"%id%\"><a href=\"0000.obj#%id%\">\xB7</a></h1>",
                               "[1]<span class=\"page-normal\" id=\"%id%\"><a href=\"0000.obj#%id%\">%numpag%</a></span>",
                           }));
  // The clips name the MP3 the book will play, and the first ends where the
  // second begins.
  EXPECT_EQ(p.LineasObj("0000.wav"),
            (std::vector<std::string>{
                "[0]<audio src=\"0000.mp3\" clip-begin=\"npt=0.000s\" clip-end=\"npt=83.250s\" id=\"%id%\"/>",
                "[1]<audio src=\"0000.mp3\" clip-begin=\"npt=83.250s\" clip-end=\"npt=%final%s\" id=\"%id%\"/>",
            }));
  EXPECT_TRUE(platform::GetAttributes(p.Ruta("0000.obj")) & platform::kAttrHidden);
  const std::vector<DatoActual> datos = p.Datos("0000.mp3");  // the twin shares the .obj
  ASSERT_EQ(datos.size(), 2u);
  EXPECT_EQ(datos[1].nombre, "Página");
  EXPECT_EQ(datos[1].principio_ms, 83250);

  // An entry before the last clip's start would end that clip before it begins.
  const std::vector<std::string> antes = p.LineasObj("0000.wav");
  // 1000 ms lies before the 83250 ms start of the last clip, so the call is refused.
  EXPECT_EQ(p.AnadirEntrada("0000.wav", TipoEntrada::kParrafo, 0, "x", 1000), Anadido::kAntesDelAnterior);
  // Neither file changes on refusal.
  EXPECT_EQ(p.LineasObj("0000.wav"), antes);
  EXPECT_EQ(p.LineasNcc().size(), 2u);

  // Removing the page clip also drops its ncc.obj line and reopens the first clip.
  ASSERT_TRUE(p.EliminarUltimaEntrada("0000.wav"));
  EXPECT_EQ(p.LineasObj("0000.wav"),
            (std::vector<std::string>{
                "[0]<audio src=\"0000.mp3\" clip-begin=\"npt=0.000s\" clip-end=\"npt=%final%s\" id=\"%id%\"/>"}));
  ASSERT_TRUE(p.EliminarUltimaEntrada("0000.wav"));
  EXPECT_TRUE(p.LineasNcc().empty());
  // With no clip left there is nothing to remove.
  EXPECT_FALSE(p.EliminarUltimaEntrada("0000.wav"));
  // The first key is free again.
  ASSERT_EQ(p.AnadirEntrada("0000.wav", TipoEntrada::kParrafo, 0, "", 0), Anadido::kHecho);
  EXPECT_EQ(p.LineasNcc(), std::vector<std::string>{"[0]<p id=\"%id%\">\xB7</p>"});
}

TEST(ProyectoDaisy, ForgettingASoundDropsOnlyWhatNoTwinUses) {
  TestFolder dir;
  Proyecto p(dir.Path());
  dir.Write("cap1.mp3", "");
  dir.Write("xcap1.mp3", "");
  // cap1 gets two entries and xcap1 one; with the page for 0000 below, ncc.obj holds four lines.
  p.AnadirEntrada("cap1.mp3", TipoEntrada::kEncabezamiento, 1, "", 0);
  p.AnadirEntrada("cap1.mp3", TipoEntrada::kParrafo, 0, "", 10);
  p.AnadirEntrada("xcap1.mp3", TipoEntrada::kEncabezamiento, 1, "", 0);
  dir.Write("0000.wav", "");
  dir.Write("0000.mp3", "");
  dir.Write("0000.bak", "");
  p.AnadirEntrada("0000.wav", TipoEntrada::kPagina, 0, "", 0);

  // The WAV goes, its MP3 stays: the MP3 still plays the clips, the .bak goes.
  fs::remove(dir.File("0000.wav"));
  // The twin 0000.mp3 is an MP3, so the .bak is removed, while 0000.obj and all four ncc.obj lines
  // stay.
  p.OlvidarSonido("0000.wav");
  EXPECT_FALSE(fs::exists(dir.File("0000.bak")));
  EXPECT_TRUE(fs::exists(dir.File("0000.obj")));
  EXPECT_EQ(p.LineasNcc().size(), 4u);

  // cap1.obj is inside xcap1.obj's name; its paragraph carries no reference.
  fs::remove(dir.File("cap1.mp3"));
  p.OlvidarSonido("cap1.mp3");
  // Without a twin the .obj goes, and both cap1 lines leave ncc.obj: the heading by its reference,
  // the paragraph by its key.
  EXPECT_FALSE(fs::exists(dir.File("cap1.obj")));
  const std::vector<std::string> ncc = p.LineasNcc();
  // Only the xcap1 heading and the 0000 page remain.
  ASSERT_EQ(ncc.size(), 2u);
  EXPECT_NE(ncc[0].find("xcap1.obj"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.File("xcap1.obj")));
}

}  // namespace
}  // namespace app::crear
