/*
 * Tests for unpacking archives: each test builds real ZIP and RAR files through a python3 script,
 * runs the real unzip and unar through Ejecutar, and checks what lands in a temporary origin
 * folder. The fixture gives each test a fresh folder under /tmp and skips the test when either
 * program is missing from the search path. The cases cover the command shapes and the entry-name
 * rule, flat landing and whole refusal of hostile archives, broken and encrypted input, 8-bit
 * names, the library job with its failure box, and the conversion button's unpack step.
 */
#include "app/jobs/descomprimir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/jobs/trabajos_orbaline.h"
#include "platform/file_tree.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/program_search.h"

namespace app {
namespace {

// One archive entry for Archivo, its stored name and content as raw bytes; with enlace set, the
// entry is written as a link whose target is datos.
struct Entrada {
  std::string nombre;
  std::string datos;
  bool enlace = false;  // a symbolic link to `datos`
};

// Lowercase hex of each byte, high nibble first ("a/" gives "612f"), so names and contents of any
// bytes reach the Python source through bytes.fromhex with no quoting.
std::string Hex(const std::string& s) {
  static const char kDigitos[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += kDigitos[c >> 4];
    out += kDigitos[c & 15];
  }
  return out;
}

// Fits EjecutarPrograma: it answers -1 when the process cannot start, otherwise the exit code once
// the process has ended.
int Ejecutar(const platform::ProcessSpec& spec) {
  platform::Process proceso;
  std::string error;
  if (!proceso.Start(spec, error)) return -1;
  proceso.Wait();
  return proceso.ExitCode();
}

// Writes a ZIP (Python's zipfile) or a stored RAR 4 archive (marker, main
// header, file headers with their CRCs, end block) holding `entradas`.
void Archivo(const std::string& ruta, const std::vector<Entrada>& entradas) {
  std::ostringstream py;
  py << "import struct, zlib, zipfile, sys\n"
        "E = [";
  // Each entry becomes one (name, data, link) tuple in the script's list E.
  for (const Entrada& e : entradas)
    py << "(bytes.fromhex('" << Hex(e.nombre) << "'), bytes.fromhex('" << Hex(e.datos) << "'), "
       << (e.enlace ? "True" : "False") << "),";
  py << "]\n"
        "p = sys.argv[1]\n"
        "if p.lower().endswith('.zip'):\n"
        "  z = zipfile.ZipFile(p, 'w')\n"
        "  for n, d, l in E:\n"
        "    i = zipfile.ZipInfo(n.decode('utf-8'))\n"
        "    i.create_system = 3\n"
        "    i.external_attr = ((0o120777 if l else 0o100644) << 16)\n"
        "    z.writestr(i, d)\n"
        "  z.close()\n"
        "else:\n"
        "  h = lambda b: struct.pack('<H', zlib.crc32(b) & 0xffff) + b\n"
        "  o = b'Rar!\\x1a\\x07\\x00' + h(struct.pack('<BHH', 0x73, 0, 13) + bytes(6))\n"
        "  for n, d, l in E:\n"
        "    b = struct.pack('<BHH', 0x74, 0x8000, 32 + len(n))\n"
        "    b += struct.pack('<IIBIIBBHI', len(d), len(d), 3, zlib.crc32(d), 0x5a8e0000, 20, 0x30, len(n),\n"
        "                     0o120777 if l else 0o100644)\n"
        "    o += h(b + n) + d\n"
        "  o += h(struct.pack('<BHH', 0x7b, 0x4000, 7))\n"
        "  open(p, 'wb').write(o)\n";
  platform::ProcessSpec spec;
  // The archive path reaches the script as sys.argv[1], and its extension, in any letter case,
  // picks ZIP or RAR.
  spec.argv = {"python3", "-c", py.str(), ruta};
  // An ASSERT inside a void helper only returns from the helper, so the calling test goes on after
  // a failed build.
  ASSERT_EQ(Ejecutar(spec), 0) << ruta;
}

void Escribir(const std::string& ruta, const std::string& texto) { std::ofstream(ruta, std::ios::binary) << texto; }

std::string Leer(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Descomprimir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place with a unique name and creates that folder, so each test
    // gets its own root.
    char plantilla[] = "/tmp/orb-descomp-XXXXXX";
    ASSERT_NE(mkdtemp(plantilla), nullptr);
    raiz_ = plantilla;
    origen_ = raiz_ + "/origen";
    ASSERT_EQ(platform::MakeFolderPath(origen_), 0);
    programas_.unzip = platform::FindProgramInPath("unzip", platform::ProcessSearchPath());
    programas_.unar = platform::FindProgramInPath("unar", platform::ProcessSearchPath());
    // GTEST_SKIP in SetUp skips the test body; the plain TEST below uses no fixture and runs even
    // without these programs.
    if (programas_.unzip.empty() || programas_.unar.empty()) GTEST_SKIP() << "unzip and unar needed";
  }
  void TearDown() override { platform::RemoveTree(raiz_, {}); }

  std::string raiz_, origen_;
  OutsidePaths programas_;
};

// Pure checks with no programs run: the extension matches in any case (".ZIP", ".Rar"), while an
// unknown extension or an empty OutsidePaths gives an empty argv.
TEST(DescomprimirOrdenes, TranslatedInOnePlace) {
  OutsidePaths p;
  p.unzip = "/d/unzip";
  p.unar = "/d/unar";
  EXPECT_EQ(OrdenDesempaquetar(p, "/o/Libro.ZIP", "/o/s"),
            (std::vector<std::string>{"/d/unzip", "-j", "-o", "/o/Libro.ZIP", "-d", "/o/s"}));
  EXPECT_EQ(OrdenDesempaquetar(p, "/o/l.Rar", "/o/s"),
            (std::vector<std::string>{"/d/unar", "-q", "-f", "-D", "-o", "/o/s", "/o/l.Rar"}));
  EXPECT_TRUE(OrdenDesempaquetar(p, "/o/l.txt", "/o").empty());
  EXPECT_TRUE(OrdenDesempaquetar(OutsidePaths{}, "/o/l.zip", "/o").empty());

  struct Caso {
    const char* nombre;
    bool segura;
  } casos[] = {{"a/b/c.txt", true}, {"..x/y..", true},  {"dir/", true},       {"../x", false},
               {"a/../../x", false}, {"/etc/x", false}, {"a\\..\\x", false}, {"C:\\x", false}};
  // ".." counts only as a whole component: "..x/y.." passes, while "a\..\x" fails on backslash
  // separators and "C:\x" fails as a drive name.
  for (const Caso& c : casos) EXPECT_EQ(EntradaSegura(c.nombre), c.segura) << c.nombre;
}

// Safe archives land flat beside themselves and are kept; hostile or broken
// ones move nothing out, write nothing outside, and are kept too.
TEST_F(Descomprimir, SafeArchivesLandFlatHostileOnesAreRefusedWhole) {
  struct Caso {
    const char* archivo;
    std::vector<Entrada> entradas;
    bool hecho;
    std::vector<std::string> resultado;  // the origin's files afterwards, the archive aside
  } casos[] = {
      {"libro.zip", {{"libro/cap/1.txt", "uno"}, {"2.txt", "dos"}, {"libro/", ""}}, true, {"1.txt", "2.txt"}},
      {"LIBRO.RAR", {{"libro\\cap\\1.txt", "uno"}, {"2.txt", "dos"}}, true, {"1.txt", "2.txt"}},
      {"arriba.zip", {{"bien.txt", "a"}, {"../fuera.txt", "x"}}, false, {}},
      {"absoluto.zip", {{"bien.txt", "a"}, {(raiz_ + "/fuera.txt"), "x"}}, false, {}},
      {"arriba.rar", {{"bien.txt", "a"}, {"..\\fuera.txt", "x"}}, false, {}},
      {"enlace.zip", {{"bien.txt", "a"}, {"ln", "/etc/passwd", true}}, false, {}},
      {"enlace.rar", {{"bien.txt", "a"}, {"ln", "/etc/passwd", true}}, false, {}},
  };
  // Every case unpacks into origen_ itself, so the listing below shows exactly what came out
  // beside the archive.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.archivo);
    const std::string archivo = origen_ + "/" + c.archivo;
    Archivo(archivo, c.entradas);
    EXPECT_EQ(DescomprimirArchivo(programas_, archivo, origen_, Ejecutar), c.hecho);
    std::vector<std::string> quedan;
    // The archive itself is left out, so a refused archive must leave an empty list.
    for (const std::string& n : platform::ListMatching(origen_, "*.*", true))
      if (n != c.archivo) quedan.push_back(n);
    EXPECT_EQ(quedan, c.resultado);
    // The archive stays in every case, whether it was unpacked or refused.
    EXPECT_TRUE(platform::IsFile(archivo));
    // fuera.txt sits where "../fuera.txt" would land from origen_, and the absolute case names
    // that same path, so its absence shows that nothing escaped.
    EXPECT_FALSE(platform::Exists(raiz_ + "/fuera.txt"));
    if (c.hecho) {
      // In both successful cases, "libro/cap/1.txt" and "libro\cap\1.txt" land flat as 1.txt.
      EXPECT_EQ(Leer(origen_ + "/1.txt"), "uno");
    }
    // Resetting origen_ keeps one case's output out of the next case's listing.
    platform::RemoveTree(origen_, {});
    platform::MakeFolderPath(origen_);
  }
}

// Broken input fails without a hang: a text named .zip, an empty file, a
// truncated archive, a missing program; an unpacked name replaces the
// file already there.
TEST_F(Descomprimir, BrokenArchivesFailAndKeepWhatWasThere) {
  Escribir(origen_ + "/texto.zip", "esto no es un archivo\n");
  Escribir(origen_ + "/vacio.rar", "");
  // A complete archive is built and then rewritten with only its first half, so its start is valid
  // but its data is cut off.
  Archivo(origen_ + "/corto.zip", {{"a.txt", std::string(5000, 'a')}});
  const std::string completo = Leer(origen_ + "/corto.zip");
  Escribir(origen_ + "/corto.zip", completo.substr(0, completo.size() / 2));
  // An encrypted archive: its password is asked on a closed input.
  const std::string zip = platform::FindProgramInPath("zip", platform::ProcessSearchPath());
  // The encrypted case is skipped when zip is absent; its password question meets closed input, so
  // a false answer here also shows there was no hang.
  if (!zip.empty()) {
    Escribir(raiz_ + "/secreto.txt", "secreto");
    platform::ProcessSpec cifrar;
    cifrar.argv = {zip, "-j", "-q", "-P", "clave", origen_ + "/cifrado.zip", raiz_ + "/secreto.txt"};
    ASSERT_EQ(Ejecutar(cifrar), 0);
    EXPECT_FALSE(DescomprimirArchivo(programas_, origen_ + "/cifrado.zip", origen_, Ejecutar));
  }
  for (const char* nombre : {"texto.zip", "vacio.rar", "corto.zip"})
    EXPECT_FALSE(DescomprimirArchivo(programas_, origen_ + "/" + nombre, origen_, Ejecutar)) << nombre;
  // None of the failed unpacks left a .txt behind.
  EXPECT_EQ(platform::ListMatching(origen_, "*.txt").size(), 0u);

  Escribir(origen_ + "/a.txt", "viejo");
  Archivo(origen_ + "/nuevo.zip", {{"d/a.txt", "nuevo"}});
  // With no programs the command is empty and the existing a.txt stays as it was; the same call
  // with programs then replaces it with the flattened d/a.txt.
  EXPECT_FALSE(DescomprimirArchivo(OutsidePaths{}, origen_ + "/nuevo.zip", origen_, Ejecutar));
  EXPECT_EQ(Leer(origen_ + "/a.txt"), "viejo");
  EXPECT_TRUE(DescomprimirArchivo(programas_, origen_ + "/nuevo.zip", origen_, Ejecutar));
  EXPECT_EQ(Leer(origen_ + "/a.txt"), "nuevo");
  // No staging folder remains after a successful unpack.
  EXPECT_EQ(platform::ListMatching(origen_, ".orbaline-*", true).size(), 0u);
}

// Names stored as 8-bit bytes (old archivers) come out as Windows-1252.
TEST_F(Descomprimir, EightBitNamesAreReadAsWindows1252) {
  const std::string archivo = origen_ + "/viejo.zip";
  // zipfile writes an ASCII placeholder, which is then patched wherever the name occurs; each
  // search resumes at the patched byte, which no longer matches.
  Archivo(archivo, {{"dir/Xcancion.txt", "la"}});
  std::string bytes = Leer(archivo);
  for (size_t at = bytes.find("Xcancion"); at != std::string::npos; at = bytes.find("Xcancion", at))
    bytes[at] = '\xF1';  // "ñ"
  Escribir(archivo, bytes);
  ASSERT_TRUE(DescomprimirArchivo(programas_, archivo, origen_, Ejecutar));
  // The dir/ prefix is dropped and the name comes out UTF-8 encoded.
  EXPECT_EQ(Leer(origen_ + "/\xC3\xB1" "cancion.txt"), "la");
}

// Records every question's text and answers OK; input dialogs always answer cancelled.
class DialogosAnotados : public Dialogs {
 public:
  Answer Ask(const Question& q) override {
    textos.push_back(q.text);
    return Answer::kOk;
  }
  int DialogoEntrada(const std::string&, const std::string&, std::string&) override { return kEntradaCancelada; }
  std::vector<std::string> textos;
};

// In the library each archive gets a folder named after it and goes once
// unpacked; a corrupt one stays and is named in one box.
TEST_F(Descomprimir, LibraryArchivesGetTheirFolderAndOnlyUnpackedOnesGo) {
  Archivo(origen_ + "/Quijote.rar", {{"ncc.html", "<html/>"}});
  // Roto.zip holds plain bytes, not an archive, so its unpack fails while Quijote.rar succeeds.
  Escribir(origen_ + "/Roto.zip", "basura");
  DialogosAnotados dialogos;
  JoiningWaiter waiter;  // each archive's work on a worker, as in the program
  ServiciosTrabajo servicios;
  servicios.programas = programas_;
  servicios.dialogs = &dialogos;
  servicios.waiter = &waiter;
  // With an empty archivo, every .zip and .rar of the folder is listed.
  const std::vector<std::string> archivos = ArchivosADescomprimir(origen_, "");
  ASSERT_EQ(archivos.size(), 2u);
  const std::vector<std::string> fallidos = DescomprimirLibros(servicios, archivos, true);
  EXPECT_EQ(fallidos, std::vector<std::string>{"Roto.zip"});
  // With en_biblioteca, each archive's files go into a folder named after its stem, and only the
  // archive that unpacked is deleted.
  EXPECT_EQ(Leer(origen_ + "/Quijote/ncc.html"), "<html/>");
  EXPECT_FALSE(platform::Exists(origen_ + "/Quijote.rar"));
  EXPECT_TRUE(platform::IsFile(origen_ + "/Roto.zip"));
  InformarNoDescomprimidos(servicios, fallidos);
  // The box joins its heading and the names with CRLF.
  EXPECT_EQ(dialogos.textos, std::vector<std::string>{"No se ha podido descomprimir:\r\nRoto.zip"});
}

// The conversion button's unpack step: an archive given as origin lands
// beside itself; with its program absent it is left alone, without a box.
TEST_F(Descomprimir, ArchiveGivenAsOriginIsUnpackedBesideItself) {
  Archivo(origen_ + "/libro.zip", {{"libro/texto.txt", "hola"}});
  Archivo(origen_ + "/otro.rar", {{"otro.txt", "x"}});
  DialogosAnotados dialogos;
  ServiciosTrabajo servicios;
  servicios.dialogs = &dialogos;
  // Only unzip is given, so otro.rar cannot be unpacked and is left in place with no box.
  servicios.programas.unzip = programas_.unzip;
  TrabajosOrbaline trabajos(servicios);
  trabajos.Descomprimir(origen_, "");
  EXPECT_EQ(Leer(origen_ + "/texto.txt"), "hola");
  EXPECT_FALSE(platform::Exists(origen_ + "/otro.txt"));
  EXPECT_TRUE(dialogos.textos.empty());
}

}  // namespace
}  // namespace app
