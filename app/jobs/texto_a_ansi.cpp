/*
 * Turns each convertible file of one folder into a work file, then gives every finished work file
 * its ".txt" name in a final pass. Preparar checks the pair and unpacks archives before anything
 * is listed. ListarParaAnsi sorts the top-level files by TipoAnsi. PDFs go to PdfAAnsi in one
 * batch; the rest go one by one through Convertir on the waiter. One list holds the PDF entries
 * first, then the rest, and NombrarTxt renames from it; the counter hechas marks how much of that
 * list is finished, so a failure renames only those entries before the error is raised again.
 */
#include "app/jobs/texto_a_ansi.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/core/orbaline_error.h"
#include "app/dispatch/ventana.h"
#include "app/dispatch/verificar.h"
#include "app/jobs/ansi_archivos.h"
#include "app/jobs/office_a_texto.h"
#include "app/jobs/pdf_a_ansi.h"
#include "audio/progress_tone.h"
#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/file_rename.h"
#include "platform/folder_walk.h"
#include "platform/paths.h"
#include "platform/volumes.h"
#include "text/container_kind.h"
#include "text/file_kind.h"

namespace app {
namespace {

// Kinds of the second pass. The two lists differ only in "bra", which is left out when
// OpcionesTextoAAnsi::braille is false.
const std::vector<std::string> kSegundaPasada = {"htm", "doc", "rtf", "bra", "asc", "utf", "epub", "docx", "odt"};
const std::vector<std::string> kSegundaPasadaSinBraille = {"htm", "doc", "rtf", "asc", "utf", "epub", "docx", "odt"};

// The job's own files: "<name>.@" work files, and names ending "~" such as the "<name>.@pdf~"
// output of pdftotext. They are skipped so a later run never takes them for books.
bool EsTrabajo(std::string_view nombre) { return nombre.ends_with(".@") || nombre.ends_with("~"); }

// A "bin" kind is asked for its zip-packed book kind and stays "bin" when it has none. An empty
// kind becomes "utf" only when the whole file reads and text::EsUtf8Multibyte accepts it.
// Otherwise it stays empty, a kind neither pass lists.
std::string TipoAnsi(const std::string& ruta) {
  std::string tipo = text::TipoDeArchivo(ruta);
  if (tipo == "bin") {
    // A zip-packed book; any other container stays binary.
    const std::string libro = text::TipoDeContenedor(ruta);
    return libro.empty() ? tipo : libro;
  }
  if (!tipo.empty()) return tipo;
  std::string contenido;
  // A read failure (non-zero answer) keeps the empty kind.
  if (platform::ReadWholeFile(ruta, contenido) == 0 && text::EsUtf8Multibyte(contenido)) return "utf";
  return tipo;
}

// The name a converted source takes: its own when it is a ".txt" file, else
// its base name with ".txt" (an existing ".TXT" spelling is kept).
std::string NombreTxt(const std::string& ruta) {
  std::string extension = platform::ExtensionOf(ruta);
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  if (extension == ".txt") return ruta;
  // For "libro.htm" beside an existing "libro.TXT" the answer is "libro.TXT", so the rename
  // replaces that file instead of adding "libro.txt".
  const std::string mayusculas = platform::ChangeExtension(ruta, ".TXT");
  if (platform::IsFile(mayusculas)) return mayusculas;
  return platform::ChangeExtension(ruta, ".txt");
}

// Picks the reader by kind. "pdf", or any kind not named here, does nothing, since PDFs have their
// own pass; braille reaches only the RTF and Word readers.
void Convertir(const ServiciosTrabajo& servicios, const EntradaAnsi& entrada, bool braille) {
  const std::string& ruta = entrada.ruta;
  if (entrada.tipo == "htm") {
    HtmlAAnsiArchivo(ruta);
  } else if (entrada.tipo == "asc") {
    AsciiAAnsiArchivo(ruta);
  } else if (entrada.tipo == "bra") {
    BrailleAAnsiArchivo(ruta);
  } else if (entrada.tipo == "utf") {
    Utf8AAnsiArchivo(ruta);
  } else if (entrada.tipo == "epub" || entrada.tipo == "docx" || entrada.tipo == "odt") {
    LibroZipAAnsiArchivo(ruta, entrada.tipo);
  } else if (entrada.tipo == "rtf") {
    RtfAAnsiArchivo(ruta, braille);
  } else if (entrada.tipo == "doc") {
    const Office office{servicios.programas.office, servicios.layout.temp, kLimiteOfficeMs};
    DocATxtArchivo(ruta, braille, [&](const std::string& documento, std::string& texto) {
      Ejecutor propio;
      // A local Ejecutor serves for this call when no shared one is given or the shared one
      // answers Vigilando().
      Ejecutor& ejecutor = servicios.ejecutor && !servicios.ejecutor->Vigilando() ? *servicios.ejecutor : propio;
      return OfficeATexto(ejecutor, office, documento, texto);
    });
  }
}

// The button's caption comes back however the work ends.
class CaptionDeVuelta {
 public:
  explicit CaptionDeVuelta(const ServiciosTrabajo& servicios) : servicios_(servicios) {}
  // It lives inside TextoAANSI's try, so the caption is restored before the catch runs, on success
  // and on failure alike.
  ~CaptionDeVuelta() {
    if (servicios_.caption_boton) servicios_.caption_boton(kCaptionConvertir);
  }
  void Mostrar(const std::string& texto) const {
    if (servicios_.caption_boton) servicios_.caption_boton(texto);
  }

 private:
  // A reference: the services must outlive this object, as they do in TextoAANSI.
  const ServiciosTrabajo& servicios_;
};

// Steps before any file is touched: the pair is usable, the volume is one
// to write on, archives are unpacked. Answers the folder to work in.
std::string Preparar(const ServiciosTrabajo& servicios, Trabajos& trabajos, const std::string& origen,
                     const std::string& destino) {
  Ventana ventana;
  ventana.origen = origen;
  ventana.destino = destino;
  ventana.destino_anterior = destino;
  const OrigenVerificado verificado = VerificarOrigenDestino(
      ventana, CarpetasDeTrabajoEn(servicios.layout.folder), servicios.ajustes && servicios.ajustes->SubcarpetaEnDestino);
  platform::Volume volumen;
  // Refused only when the volume is found and its type is above kDriveFixed; if VolumeOf fails,
  // the work goes on.
  if (platform::VolumeOf(platform::MakeAbsolute(verificado.origen), volumen) && volumen.type > platform::kDriveFixed) {
    throw OrbalineError(NoPuedoConvertirEn(volumen.mount.mount_point));
  }
  trabajos.Descomprimir(verificado.origen, verificado.archivo);
  // An origin that names a file is worked in its folder.
  return platform::IsFile(verificado.origen) ? platform::DirectoryOf(verificado.origen) : verificado.origen;
}

}  // namespace

std::string NoPuedoConvertirEn(const std::string& punto_de_montaje) {
  return "Error: No puedo convertir archivos en [" + punto_de_montaje + "]";
}

std::vector<EntradaAnsi> ListarParaAnsi(const std::string& carpeta, const std::vector<std::string>& tipos) {
  std::vector<EntradaAnsi> lista;
  // The second callback answering false keeps the walk to the top folder.
  platform::WalkFolderTree(
      carpeta,
      [&](const platform::FolderEntry& e) {
        if (e.attributes & (platform::kAttrDirectory | platform::kAttrHidden) || EsTrabajo(e.name)) return;
        const std::string ruta = e.Path();
        const std::string tipo = TipoAnsi(ruta);
        if (std::find(tipos.begin(), tipos.end(), tipo) != tipos.end()) lista.push_back({tipo, ruta, false});
      },
      [](const platform::FolderEntry&) { return false; });
  return lista;
}

void NombrarTxt(const std::vector<EntradaAnsi>& lista) {
  for (const EntradaAnsi& entrada : lista) {
    const std::string arroba = RutaArroba(entrada.ruta);
    // A work file an earlier entry of the same base name took is gone.
    if (!platform::IsFile(arroba)) continue;
    const std::string txt = NombreTxt(entrada.ruta);
    // A failed PDF's placeholder never overwrites an existing text: it is removed, and the old
    // ".txt" stays.
    if (entrada.sustituto && platform::Exists(txt)) {
      platform::RemoveFileIfPresent(arroba);
      continue;
    }
    // Entries before a failing rename keep their new names; the rest keep their work files.
    if (platform::RenameReplacing(arroba, txt) != 0) throw OrbalineError(kImposibleEscribir);
  }
}

int TextoAANSI(const ServiciosTrabajo& servicios, Trabajos& trabajos, const std::string& origen,
               const std::string& destino, const OpcionesTextoAAnsi& opciones) {
  // Outside the try: a failure here raises with nothing converted and nothing to rename.
  const std::string carpeta = Preparar(servicios, trabajos, origen, destino);
  std::vector<EntradaAnsi> lista;
  size_t hechas = 0;  // entries whose work file is written
  try {
    CaptionDeVuelta caption(servicios);
    audio::ProgressTone tono;

    lista = ListarParaAnsi(carpeta, {"pdf"});
    if (!lista.empty()) {
      std::vector<std::string> pdfs;
      for (const EntradaAnsi& e : lista) pdfs.push_back(e.ruta);
      const std::vector<bool> sustitutos = PdfAAnsi(servicios, pdfs, tono);
      for (size_t i = 0; i < sustitutos.size(); ++i) lista[i].sustituto = sustitutos[i];
      // Every PDF entry counts as done at once, because PdfAAnsi writes all their work files
      // before it returns.
      hechas = lista.size();
    }

    std::vector<EntradaAnsi> segunda =
        ListarParaAnsi(carpeta, opciones.braille ? kSegundaPasada : kSegundaPasadaSinBraille);
    // Appended after the PDFs, so the first hechas entries are exactly the finished ones.
    lista.insert(lista.end(), segunda.begin(), segunda.end());
    // The second pass's tones start again from the first pitch.
    tono.Reset();
    const std::string n = std::to_string(segunda.size());
    for (size_t i = 0; i < segunda.size(); ++i) {
      caption.Mostrar(std::to_string(i + 1) + " de " + n);
      servicios.waiter->Run([&] { Convertir(servicios, segunda[i], opciones.braille); });
      // Counted only after Run returns, so a file whose conversion threw is never renamed.
      ++hechas;
      servicios.cues->Tone(audio::CueKind::kProgress, servicios.ajustes->SonDef, tono.Next());
    }
  } catch (...) {
    // What is done keeps its text; the failure is the reader's to hear.
    try {
      // hechas is clipped to the list's size. A rename error here is swallowed so that the
      // original failure is the one raised.
      NombrarTxt({lista.begin(), lista.begin() + static_cast<long>(std::min(hechas, lista.size()))});
    } catch (const OrbalineError&) {
    }
    throw;
  }
  NombrarTxt(lista);

  if (opciones.cierre) {
    servicios.cues->EndOfCopy();
    if (lista.empty()) servicios.dialogs->Ask({"ORBALINE", kNoHayArchivosParaConvertir, Buttons::kOk, Icon::kError, Answer::kOk});
  }
  // PDFs included: one PDF plus seven other files answers 8.
  return static_cast<int>(lista.size());
}

}  // namespace app
