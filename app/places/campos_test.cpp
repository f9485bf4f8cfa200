/*
 * Tests the field rules together with LeerPeticion, AcortarRuta and the field-exit checks, mostly
 * as tables of input and expected output. File cases write real files into a PlacesFolder. Mount
 * lines passed to Mounts decide which folders count as a CD or a stick.
 */
#include "app/places/campos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/places/buscador.h"
#include "app/places/places_test_folder.h"
#include "app/places/salida_campo.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(NormalizarCampo, SlashesAndTextsThatAreNoPath) {
  const struct {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"", "/defecto"},
      {"e", "/defecto"},
      {"libros/cap1", "/defecto"},
      {"\\home\\ana\\Libros", "/home/ana/Libros"},
      {"/home/ana\\mis libros/ñandú", "/home/ana/mis libros/ñandú"},
      {"/media/ana/LIBROS", "/media/ana/LIBROS"},
      {"/datos/\xff\xfe", "/datos/\xff\xfe"},  // not UTF-8: kept byte for byte
  };
  // The typed text is streamed with a failure so the failing row is named.
  for (const auto& c : cases) EXPECT_EQ(NormalizarCampo(c.typed, "/defecto"), c.expected) << c.typed;
}

// An MP3 frame header and control bytes: binary by content.
const std::string kMp3 = std::string("\xff\xfb\x90\x64\x01\x02\x03\x04", 8) + std::string(800, '\x05');

// Most rows share the same binary bytes, so only the name rules can make them true. "abncc.html"
// has "ncc" at index 2 and "ncc.htm" lacks ".html", so both stay false.
TEST(EsComoLibro, ByNameAndByContent) {
  PlacesFolder dir;
  const std::string& binario = kMp3;
  const struct {
    const char* name;
    std::string bytes;
    bool like_a_book;
  } cases[] = {
      {"capitulo.SMIL", binario, true},
      {"ncc.html", binario, true},
      {"xncc01.html", binario, true},
      {"abncc.html", binario, false},
      {"ncc.htm", binario, false},
      {"cap1.txt", "Había una vez un libro.\r\n", true},
      {"leeme", "Sin extensión, pero es texto.\r\n", true},
      {"pagina.htm", "<html><body>Hola</body></html>\r\n", true},
      {"libro.ZIP", binario, true},
      {"libro.rar", binario, true},
      {"1_AMIS.mp3", binario, false},
      {"sonido.wav", binario, false},
  };
  // The path returned by Write is the file under test.
  for (const auto& c : cases) EXPECT_EQ(EsComoLibro(dir.Write(c.name, c.bytes)), c.like_a_book) << c.name;
  // A name that looks like text is still false when no file exists.
  EXPECT_FALSE(EsComoLibro(dir.Path("no_existe.txt")));
}

// A folder sounds by its first visible file in name order.
TEST(CarpetaComoLibro, FirstVisibleFileDecides) {
  PlacesFolder dir;
  const std::string& mp3 = kMp3;
  const std::string libro = dir.Folder("libro");
  dir.Write("libro/1_AMIS.mp3", mp3);
  dir.Write("libro/ncc.html", "<html><head><title>x</title></head></html>\r\n");
  // "1_AMIS.mp3" sorts before "ncc.html" ('1' before 'n'), so the binary MP3 decides; once it is
  // removed, ncc.html is first and makes the folder book-like.
  EXPECT_FALSE(CarpetaComoLibro(libro));
  fs::remove(libro + "/1_AMIS.mp3");
  EXPECT_TRUE(CarpetaComoLibro(libro));

  // An empty folder has no first file, so it is false.
  EXPECT_FALSE(CarpetaComoLibro(dir.Folder("vacia")));
  dir.Write("oculto/.aaa.mp3", mp3);  // hidden: passed over
  dir.Write("oculto/b.txt", "texto\r\n");
  // ".aaa.mp3" would sort first, but it is hidden, so "b.txt" is taken.
  EXPECT_EQ(PrimerArchivo(dir.Path("oculto")), dir.Path("oculto/b.txt"));
  EXPECT_TRUE(CarpetaComoLibro(dir.Path("oculto")));
}

// Only archives become the origin as files; anything else gives its folder.
TEST(OrigenDeArchivoElegido, ArchivesOnly) {
  EXPECT_EQ(OrigenDeArchivoElegido("/libros/Quijote.ZIP"), "/libros/Quijote.ZIP");
  EXPECT_EQ(OrigenDeArchivoElegido("/libros/Quijote.rar"), "/libros/Quijote.rar");
  EXPECT_EQ(OrigenDeArchivoElegido("/libros/mis libros/cap1.txt"), "/libros/mis libros");
  EXPECT_EQ(OrigenDeArchivoElegido("/libros/audio/01.mp3"), "/libros/audio");
  // A file at the root gives "/", because SinBarraFinal never strips the last character.
  EXPECT_EQ(OrigenDeArchivoElegido("/cap1.txt"), "/");
}

// A folder chosen on a CD proposes its "ncc.html" to the next file dialog;
// on a stick or a fixed disk nothing is proposed.
TEST(ArchivoPropuesto, OnlyOnVolumesAboveFixedDisks) {
  PlacesFolder dir;
  // Only "mi cd" and "lápiz" appear in the mount lines; "disco" is the folder outside both of
  // them.
  dir.Mounts(dir.CdLine("mi cd") + dir.StickLine("lápiz"));
  EXPECT_EQ(ArchivoPropuesto(dir.Folder("mi cd/libro")), dir.Path("mi cd/libro/ncc.html"));
  EXPECT_EQ(ArchivoPropuesto(dir.Folder("lápiz/libro")), "");
  EXPECT_EQ(ArchivoPropuesto(dir.Folder("disco")), "");
}

// Characters are counted, not bytes: "/ab/ñañañ/x" has 11 characters in 14 bytes and is shown
// whole. "/home/ana/libros" (16) turns both middle names into "...".
TEST(AcortarRuta, MiddleNamesGiveWayWhileThirteenCharactersRemain) {
  const struct {
    const char* path;
    const char* shown;
  } cases[] = {
      {"/home/ana", "/home/ana"},                                  // under 13: as it is
      {"/home/ana/libros", "/.../.../libros"},
      {"/home/ana/mis libros/cuentos", "/.../.../.../cuentos"},
      {"/libros/audio/x", "/libros/.../x"},                        // "libros" would leave 12
      {"/a/b/cuentos", "/a/b/cuentos"},                            // 12 characters
      {"/ab/ñañañ/x", "/ab/ñañañ/x"},                              // 11 characters, 14 bytes
  };
  for (const auto& c : cases) EXPECT_EQ(AcortarRuta(c.path), c.shown) << c.path;
}

// A prefix before ':' picks a volume only when it equals a listed mount point and the rest is not
// absolute. "/otra:libros" and "LIBROS:/libros" are therefore whole paths on the default "/".
// Spaces after the colon are dropped, and a name made only of wildcards and spaces is kVacia.
TEST(LeerPeticion, MountPointPrefixChoosesTheVolume) {
  std::vector<platform::Volume> volumes(3);
  volumes[0].mount.mount_point = "/";
  volumes[1].mount.mount_point = "/media/ana/LIBROS";
  volumes[2].mount.mount_point = "/media/ana/mi stick";
  using T = PeticionBusqueda::Tipo;
  const struct {
    const char* text;
    T type;
    const char* volume;
    const char* name;
  } cases[] = {
      {"libros", T::kBuscar, "/", "libros"},
      {"/media/ana/LIBROS:libros", T::kBuscar, "/media/ana/LIBROS", "libros"},
      {"/media/ana/LIBROS:  cap*", T::kBuscar, "/media/ana/LIBROS", "cap*"},
      {"/media/ana/mi stick:cuentos", T::kBuscar, "/media/ana/mi stick", "cuentos"},
      {"/media/ana/LIBROS:/libros", T::kRutaEntera, "/", "/media/ana/LIBROS:/libros"},
      {"/otra:libros", T::kRutaEntera, "/", "/otra:libros"},
      {"/home/ana/libros", T::kRutaEntera, "/", "/home/ana/libros"},
      {"  * ?", T::kVacia, "/", "  * ?"},
      {"/media/ana/LIBROS:**", T::kVacia, "/media/ana/LIBROS", "**"},
  };
  for (const auto& c : cases) {
    // "/" is passed as the volume used when no prefix matches.
    const PeticionBusqueda p = LeerPeticion(c.text, "/", volumes);
    EXPECT_EQ(p.tipo, c.type) << c.text;
    EXPECT_EQ(p.unidad, c.volume) << c.text;
    EXPECT_EQ(p.nombre, c.name) << c.text;
  }
}

TEST(SalidaDeCampo, TypedFoldersAreMadeAndPathsUnderFilesRefused) {
  PlacesFolder dir;
  // With no mount lines, every folder here counts as a fixed volume, which is what the comment
  // below relies on.
  dir.Mounts("");
  const std::string archivo = dir.Write("libro.txt", "texto\r\n");
  EXPECT_EQ(OrigenAlSalir(dir.Folder("hay")), SalidaOrigen::kUsable);
  EXPECT_EQ(OrigenAlSalir(archivo), SalidaOrigen::kUsable);
  // A missing absolute origin is created with all its levels, then accepted.
  EXPECT_EQ(OrigenAlSalir(dir.Path("nueva/sub")), SalidaOrigen::kAceptado);
  EXPECT_TRUE(fs::is_directory(dir.Path("nueva/sub")));
  // On a fixed volume a path under a file is left to the conversion's checks.
  EXPECT_EQ(OrigenAlSalir(archivo + "/x"), SalidaOrigen::kAceptado);
  // A relative text is refused without creating anything.
  EXPECT_EQ(OrigenAlSalir("relativa"), SalidaOrigen::kRechazado);

  EXPECT_TRUE(DestinoAlSalirAceptable(dir.Path("destino nuevo/ñ")));
  EXPECT_TRUE(fs::is_directory(dir.Path("destino nuevo/ñ")));
  // Unlike the origin, a destination under a file is refused, and so is an empty text.
  EXPECT_FALSE(DestinoAlSalirAceptable(archivo + "/x"));
  EXPECT_FALSE(DestinoAlSalirAceptable(""));
}

}  // namespace
}  // namespace app
