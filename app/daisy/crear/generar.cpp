/*
 * GenerarLibro turns a project folder into a DAISY book in the library. It first builds every file
 * in memory: one SMIL text per sound .obj and ncc.html from ncc.obj. A clip and its NCC entry are
 * paired by their shared "[n]" key and given the same id. Any mismatch throws before the library
 * is touched. The files are then written into a hidden ".<title>.nuevo" folder beside the book,
 * together with copies of the MP3s and the reader's marks. The old book is renamed aside, the new
 * one is renamed into its place, and the old one is handed to a_papelera.
 */
#include "app/daisy/crear/generar.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <vector>

#include "app/core/orbaline_error.h"
#include "app/daisy/crear/plantillas.h"
#include "app/daisy/crear/proyecto.h"
#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/file_copy.h"

namespace app::crear {
namespace {

namespace fs = std::filesystem;

// Byte by byte through std::tolower, so only letters of the current C locale change; the unsigned
// char cast keeps bytes above 0x7F from reaching tolower as negative values.
std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Each search resumes after the text just inserted, so a replacement that contains `de` is not
// scanned again. For example, "%id%x%id%" with "%id%" -> "hdr_0001" gives "hdr_0001xhdr_0001".
void Reemplazar(std::string& s, const std::string& de, const std::string& a) {
  for (size_t at = s.find(de); at != std::string::npos; at = s.find(de, at + a.size())) s.replace(at, de.size(), a);
}

// Four uppercase hex digits, zero padded: 1 -> "0001", 26 -> "001A"; values above 0xFFFF take more
// digits.
std::string Hex4(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%04X", n);
  return b;
}

// Every structural mismatch in an .obj or in ncc.obj ends here, with the file named in the
// message.
[[noreturn]] void Danado(const std::string& nombre) {
  throw OrbalineError("Error: el archivo " + nombre + " del proyecto está dañado.");
}

// A placeholder that survives filling means the project line had an unexpected shape, which the
// callers treat as a damaged file.
bool QuedaMarca(const std::string& s) {
  for (const char* m : {"%id%", "%smil%", "%txt%", "%numpag%", "%final%", "%principio%", "%archivosonido%"}) {
    if (s.find(m) != std::string::npos) return true;
  }
  return false;
}

// Whether an existing book folder may be replaced without asking: empty, or
// a book made here.
bool HechoAqui(const std::string& libro) {
  std::error_code ec;
  // On error is_empty reports false, so an unreadable path falls through to the ncc.html check.
  if (fs::is_empty(libro, ec)) return true;
  std::string ncc;
  // A folder without a readable ncc.html counts as a book made elsewhere.
  if (platform::ReadWholeFile(libro + "/ncc.html", ncc) != 0) return false;
  // This is the exact generator meta line that GenerarLibro writes into every ncc.html.
  return ncc.find("<meta name=\"ncc:generator\" content=\"ORBALINE\"/>") != std::string::npos;
}

// One book file held in memory until every check has passed: its name inside the book folder and
// its whole contents.
struct Archivo {
  std::string nombre;
  std::string texto;
};

}  // namespace

std::string FechaDeHoy() {
  // localtime_r gives the local calendar date; tm_mon counts from 0 and tm_year from 1900, hence
  // the offsets.
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[40];  // room for any int the calendar fields could hold
  std::snprintf(b, sizeof b, "%02d-%02d-%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return b;
}

std::string PreguntaSustituir(const std::string& titulo) {
  return "¿Sustituir el libro " + titulo + " de la Biblioteca DAISY?";
}

// Returns kPocasEntradas when ncc.obj has fewer than two entries, kNoSustituido when a foreign
// book stays, and kHecho once the new book is in place.
Generado GenerarLibro(const std::string& carpeta_proyecto, const std::string& biblioteca,
                      const ServiciosGeneracion& s) {
  const Proyecto proyecto(carpeta_proyecto);
  std::vector<std::string> ncc = proyecto.LineasNcc();
  while (!ncc.empty() && ncc.back().empty()) ncc.pop_back();
  // Trailing blank lines are dropped first so they do not count; with one entry nothing is written
  // at all.
  if (ncc.size() < 2) return Generado::kPocasEntradas;
  // The book takes the last component of the project folder's path as its title and folder name.
  const std::string titulo = fs::path(proyecto.carpeta()).filename().string();

  // The project's files, by name without regard to case.
  std::vector<std::string> nombres;
  // Maps each lowercased name to the name on disk; when two names differ only in case, emplace
  // keeps the first one the directory yields.
  std::map<std::string, std::string> por_minusculas;
  std::error_code ec;
  // With the error_code overload, a folder that cannot be opened gives an end iterator, so the
  // loop does nothing.
  for (const auto& e : fs::directory_iterator(proyecto.carpeta(), ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string n = e.path().filename().string();
    nombres.push_back(n);
    por_minusculas.emplace(Minusculas(n), n);
  }
  // Sorting fixes the order of the .obj files, which in turn decides the SMIL numbering and the
  // running hdr/pag/pgf counters.
  std::sort(nombres.begin(), nombres.end());

  // Marks each NCC line already paired with a clip. Lines sharing a key are taken
  // first-unused-first, and every line must be used by the end.
  std::vector<bool> usada(ncc.size(), false);
  int encabezados = 0, paginas = 0, parrafos = 0, numero_pagina = 0, smils = 0;
  std::vector<Archivo> archivos;
  for (const std::string& obj : nombres) {
    if (Minusculas(obj) == kNccObj || !Minusculas(obj).ends_with(".obj")) continue;
    std::vector<std::string> clips = proyecto.LineasObj(obj);
    while (!clips.empty() && clips.back().empty()) clips.pop_back();
    // An .obj with no clips yields no SMIL file.
    if (clips.empty()) continue;
    const std::string base = Base(obj);
    // The MP3 is found by base name in any case. When it is missing, the message names the WAV if
    // one exists, e.g. "falta el MP3 de 0000.wav".
    const auto mp3 = por_minusculas.find(Minusculas(base) + ".mp3");
    if (mp3 == por_minusculas.end()) {
      const auto wav = por_minusculas.find(Minusculas(base) + ".wav");
      throw OrbalineError("Error: falta el MP3 de " + (wav != por_minusculas.end() ? wav->second : base));
    }
    const long long largo = s.duracion(proyecto.Ruta(mp3->second));
    if (largo < 0) throw OrbalineError("Error: no puedo leer la duración de " + mp3->second);
    // The SMIL name is always the lowercased base, which is also the name the NCC links use after
    // ".obj#" becomes ".smil#".
    const std::string smil = Minusculas(base) + ".smil";
    std::string cuerpo, primer_id;
    for (std::string clip : clips) {
      const std::string clave = ClaveDeLinea(clip);
      // A clip must be exactly key + `<audio src="` ... ` id="%id%"/>`; a truncated .obj fails
      // here.
      if (clave.empty() || !clip.starts_with(clave + "<audio src=\"") || !clip.ends_with(" id=\"%id%\"/>")) {
        Danado(obj);
      }
      clip.erase(0, clave.size());
      // A clip still ending at %final% ends at the MP3's full length, e.g. 2500 ms -> "2.500".
      Reemplazar(clip, kMarcaFinal, TextoTiempo(largo));
      // The book holds the MP3 only: the clip plays it, whatever it named.
      const size_t fin_src = clip.find('"', 12);
      // After the key is removed, offset 12 is just past `<audio src="`, so this finds the closing
      // quote of the source name.
      if (fin_src == std::string::npos) Danado(obj);
      // For example, "0000.wav" becomes "0000.mp3", the name the MP3 is copied under.
      clip.replace(12, fin_src - 12, Minusculas(mp3->second));
      size_t i = 0;
      while (i < ncc.size() && !(ClaveDeLinea(ncc[i]) == clave && !usada[i])) ++i;
      if (i == ncc.size()) Danado(kNccObj);
      std::string& entrada = ncc[i];
      usada[i] = true;
      TipoEntrada tipo;
      int nivel;
      if (!TipoDeLinea(entrada, tipo, nivel) || entrada.find("id=\"%id%\"") == std::string::npos) Danado(kNccObj);
      entrada.erase(0, clave.size());
      Reemplazar(entrada, ".obj#", ".smil#");
      // Page numbers run 1, 2, ... across the whole book, in the sorted .obj and clip order.
      if (tipo == TipoEntrada::kPagina) Reemplazar(entrada, "%numpag%", std::to_string(++numero_pagina));
      // An empty %txt% becomes a middle dot, byte 0xB7 in Windows-1252.
      Reemplazar(entrada, "%txt%", "\xB7");
      // Each kind keeps its own counter. For example, heading, page, heading gives hdr_0001,
      // pag_0001, hdr_0002. The same id goes into the entry and the clip, so the link "x.smil#id"
      // finds its clip.
      const std::string id = tipo == TipoEntrada::kEncabezamiento ? "hdr_" + Hex4(++encabezados)
                             : tipo == TipoEntrada::kPagina       ? "pag_" + Hex4(++paginas)
                                                                  : "pgf_" + Hex4(++parrafos);
      Reemplazar(entrada, "%id%", id);
      Reemplazar(clip, "%id%", id);
      if (QuedaMarca(entrada)) Danado(kNccObj);
      if (QuedaMarca(clip)) Danado(obj);
      if (primer_id.empty()) primer_id = id;
      cuerpo += clip + "\r\n";
    }
    // smils numbers the SMIL files, giving txt_0001, txt_0002, ...
    ++smils;
    // The text points at the latest heading made so far, counting across files; before any heading
    // it points at this file's first clip.
    const std::string texto_de = encabezados > 0 ? "hdr_" + Hex4(encabezados) : primer_id;
    std::string t =
        "<smil>\r\n<head>\r\n<meta name=\"ncc:generator\" content=\"ORBALINE\"/>\r\n"
        "<meta name=\"dc:format\" content=\"Daisy 2.0\"/>\r\n<meta name=\"title\" content=\" \"/>\r\n"
        "<meta name=\"dc:title\" content=\" \"/>\r\n<meta name=\"ncc:totalElapsedTime\" content=\"00:00:00\"/>\r\n"
        "<layout>\r\n<region id=\"txtView\"/>\r\n</layout>\r\n</head>\r\n<body>\r\n<seq dur=\"" +
        TextoTiempo(largo) + "s\">\r\n<par endsync=\"last\">\r\n<text src=\"ncc.html#" + texto_de + "\" id=\"txt_" +
        Hex4(smils) + "\"/>\r\n<seq>\r\n" + cuerpo + "</seq>\r\n</par>\r\n</seq>\r\n</body>\r\n</smil>\r\n";
    archivos.push_back({smil, std::move(t)});
  }
  // Every NCC line must have met a clip; a leftover line means ncc.obj and the .obj files
  // disagree.
  for (size_t i = 0; i < ncc.size(); ++i) {
    if (!usada[i]) Danado(kNccObj);
  }

  // The total sums every MP3 in the project, including those no clip uses; lengths of 0 or an
  // error add nothing.
  long long total = 0;
  std::vector<std::string> mp3s;
  for (const std::string& n : nombres) {
    if (Minusculas(n).ends_with(".mp3")) {
      mp3s.push_back(n);
      const long long largo = s.duracion(proyecto.Ruta(n));
      if (largo > 0) total += largo;
    }
  }
  // tocitems counts the NCC lines, page-normal is the last page number, and totaltime is hh:mm:ss,
  // e.g. 2500 ms -> "00:00:02".
  const std::string titulo_libro = TextoLibro(titulo);
  std::string t = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<html>\r\n<head>\r\n<title>" + titulo_libro +
                  "</title>\r\n<meta name=\"NCC:Format\" content=\"Daisy 2.0\"/>\r\n"
                  "<meta name=\"NCC:Charset\" content=\"ISO-8859-1\"/>\r\n<meta name=\"dc:title\" content=\"" +
                  titulo_libro + "\"/>\r\n<meta name=\"dc:date\" content=\"" + s.fecha +
                  "\" scheme=\"dd-mm-yyyy\"/>\r\n<meta name=\"dc:language\" content=\"es Spanish\"/>\r\n"
                  "<meta name=\"ncc:generator\" content=\"ORBALINE\"/>\r\n<meta name=\"ncc:tocitems\" content=\"" +
                  std::to_string(ncc.size()) +
                  "\"/>\r\n<meta name=\"ncc:page-front\" content=\"0\"/>\r\n<meta name=\"ncc:page-normal\" content=\"" +
                  std::to_string(numero_pagina) +
                  "\"/>\r\n<meta name=\"ncc:page-special\" content=\"0\"/>\r\n<meta name=\"ncc:totaltime\" content=\"" +
                  TextoHoras(total) + "\"/>\r\n</head>\r\n<body>\r\n";
  for (const std::string& l : ncc) t += l + "\r\n";
  t += "</body>\r\n</html>\r\n";
  archivos.push_back({"ncc.html", std::move(t)});

  // The library: the book is built beside its place, then swapped in.
  const std::string libro = biblioteca + "/" + titulo;
  const bool habia = fs::exists(libro, ec);
  // A foreign book is replaced only if sustituir is set and returns true; an empty or made-here
  // folder needs no question.
  if (habia && !HechoAqui(libro) && !(s.sustituir && s.sustituir(PreguntaSustituir(titulo)))) {
    return Generado::kNoSustituido;
  }
  // The working folders are dot-prefixed siblings of the book; a leftover .nuevo is cleared first
  // so stale files cannot slip into the new book.
  const std::string nuevo = biblioteca + "/." + titulo + ".nuevo";
  const std::string viejo = biblioteca + "/." + titulo + ".viejo";
  fs::remove_all(nuevo, ec);
  fs::create_directories(nuevo, ec);
  if (ec) throw OrbalineError(kErrorCarpetaBiblioteca);
  // Deletes the half-built folder and throws; up to the renames below, the library's book is still
  // as it was.
  auto abandonar = [&](const std::string& texto) {
    std::error_code e;
    fs::remove_all(nuevo, e);
    throw OrbalineError(texto);
  };
  for (const Archivo& a : archivos) {
    if (platform::ReplaceFile(nuevo + "/" + a.nombre, a.texto) != 0) abandonar(kErrorCarpetaBiblioteca);
  }
  for (const std::string& n : mp3s) {
    // Each MP3 is copied under its lowercased name, matching the src that the clips were given.
    if (platform::CopyFileNew(proyecto.Ruta(n), nuevo + "/" + Minusculas(n)) != 0) {
      abandonar("Error: no puedo copiar " + n + " en la Biblioteca DAISY");
    }
  }
  // The reader's marks stay with the book; the rest of its index is built anew.
  const std::string marcas = libro + "/info_di/ncc.md";
  // Only info_di/ncc.md is carried over; other info_di files are dropped, and a failed copy of the
  // marks does not stop the generation.
  if (habia && fs::exists(marcas, ec)) {
    fs::create_directories(nuevo + "/info_di", ec);
    platform::SetAttributes(nuevo + "/info_di", platform::kAttrHidden);
    if (platform::CopyFileNew(marcas, nuevo + "/info_di/ncc.md") == 0) {
      platform::SetAttributes(nuevo + "/info_di/ncc.md", platform::kAttrHidden);
    }
  }
  // The old book moves aside before the new one takes its name; any earlier .viejo is removed
  // first so the rename can succeed.
  if (habia) {
    fs::remove_all(viejo, ec);
    fs::rename(libro, viejo, ec);
    if (ec) abandonar(kErrorCarpetaBiblioteca);
  }
  fs::rename(nuevo, libro, ec);
  // If the new folder cannot take the name, the old book is renamed back before the error is
  // thrown.
  if (ec) {
    std::error_code e;
    if (habia) fs::rename(viejo, libro, e);
    abandonar(kErrorCarpetaBiblioteca);
  }
  if (habia) {
    // Without a_papelera, or when it returns nonzero, the old book is deleted outright; errors
    // from that deletion are ignored.
    const int r = s.a_papelera ? s.a_papelera(viejo) : -1;
    if (r != 0) fs::remove_all(viejo, ec);
  }
  return Generado::kHecho;
}

}  // namespace app::crear
