/*
 * Prints a book on a PortaThiel embosser. The user picks one of the serial or parallel ports that
 * open. CodigoParaImprimir turns the file into Braille code, by its kind, through a temporary
 * ".pt" copy. PortaThiel sends a fixed set-up sequence and then the code. Probing, converting and
 * sending run inside the waiter's Run, and the boxes that follow are shown after Run returns.
 */
#include "app/jobs/braille/impresion_braille.h"

#include <optional>

#include "app/core/orbaline_error.h"
#include "app/jobs/ansi_archivos.h"
#include "app/jobs/braille/conversion_braille.h"
#include "app/jobs/braille/texto_a_braille_archivo.h"
#include "app/jobs/office_a_texto.h"
#include "app/jobs/pdf_a_ansi.h"
#include "audio/progress_tone.h"
#include "platform/atomic_file.h"
#include "platform/device_port.h"
#include "platform/file_rename.h"
#include "platform/paths.h"
#include "text/container_kind.h"
#include "text/file_kind.h"

namespace app {
namespace {

// Printing always uses 34 cells a line, whatever the Braille setting.
constexpr int kColumnasImpresion = 34;
constexpr int kPuertosProbados = 10;

// The lowest-numbered port of a family that opens ("" when none does).
std::string PrimerPuerto(const std::string& familia) {
  std::string hallado;
  // Counts down from 10 and overwrites on each port that opens, so the lowest wins: with COM1 and
  // COM3 open it yields "COM1". Ports above 10 are never tried.
  for (int n = kPuertosProbados; n >= 1; --n) {
    const std::string puerto = familia + std::to_string(n);
    if (platform::PortOpens(puerto)) hallado = puerto;
  }
  return hallado;
}

std::string Leer(const std::string& ruta) {
  std::string contenido;
  if (!platform::IsFile(ruta) || platform::ReadWholeFile(ruta, contenido) != 0) {
    throw OrbalineError(ParaLectura(ruta));
  }
  return contenido;
}

// The ".pt" copy never outlives the printing.
class CopiaTemporal {
 public:
  explicit CopiaTemporal(std::string ruta) : ruta_(std::move(ruta)) {}
  // Deletes the copy on every way out of CodigoParaImprimir, throws included.
  ~CopiaTemporal() { platform::RemoveFileIfPresent(ruta_); }
  const std::string& ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

// What the worker found, for the boxes shown afterwards.
struct Envio {
  bool abierto = false;
  // These start true, so a port that does not open returns early with only abierto false.
  bool configurado = true;
  bool preparado = true;  // the set-up went through whole
  size_t enviados = 0;
};

}  // namespace

std::string SecuenciaPortaThiel() {
  static const char* const kOrdenes[] = {"ES1", "MS1", "AS",   "PS1",  "DT6", "LM0", "VS1", "SL1", "PL12",
                                         "LP28", "CL34", "CT0", "NI1", "CS3", "FF1", "XO1", "JB0"};
  std::string secuencia;
  // Each order is sent as ESC, '!', the order and CR LF, such as "\x1B!ES1\r\n", all seventeen in
  // this sequence.
  for (const char* orden : kOrdenes) secuencia += std::string("\x1B!") + orden + "\r\n";
  return secuencia;
}

std::string NoPudoSerEnviado(const std::string& puerto) {
  return "Error: el texto no pudo ser enviado a " + puerto + ".";
}

std::string ImpresionBraille::ListaDePuertos(std::string& serie, std::string& paralelo) const {
  servicios_.waiter->Run([&] {
    serie = PrimerPuerto("COM");
    paralelo = PrimerPuerto("LPT");
  });
  // With both families found, this gives "[2 \"PortaThiel (COM1)|PortaThiel (LPT1)\"]".
  std::string lista = "[2 \"";
  if (!serie.empty()) lista += "PortaThiel (" + serie + ")";
  if (!paralelo.empty()) lista += "|PortaThiel (" + paralelo + ")";
  return lista + "\"]";
}

void ImpresionBraille::ImprimirBrailleClick(const std::string& origen, const std::string& nombre) {
  std::string serie, paralelo;
  std::string valor = ListaDePuertos(serie, paralelo);
  if (servicios_.dialogs->DialogoEntrada("Imprimir " + nombre + " en Braille", kPreguntaPuerto, valor) !=
      kEntradaAceptada) {
    return;
  }
  // "0" picks the serial port and "1" the parallel one; any other answer leaves the port empty.
  const std::string puerto = valor == "0" ? serie : valor == "1" ? paralelo : std::string();

  // origen may be the book or its folder; either way the path is rebuilt from the folder and
  // nombre, with doubled separators collapsed.
  const std::string carpeta = platform::IsFile(origen) ? platform::DirectoryOf(origen) : origen;
  const std::string ruta = platform::CollapseSeparators(carpeta + "/" + nombre);
  const std::string codigo = CodigoParaImprimir(ruta);
  PortaThiel(puerto, codigo);
}

std::string ImpresionBraille::CopiaPt(const std::string& ruta, const std::string& tipo) {
  const std::string pt = platform::ChangeExtension(ruta, ".pt");
  // Plain text, with no kind or "utf", is copied unchanged into the ".pt" file.
  if (tipo.empty() || tipo == "utf") {
    servicios_.waiter->Run([&] {
      if (platform::ReplaceFile(pt, Leer(ruta)) != 0) throw OrbalineError(ParaEscritura(pt));
    });
    return pt;
  }
  // Other kinds run their converter, which leaves a "<name>.@" work file beside the source; PDF
  // gives its own progress tone instead of using the waiter.
  if (tipo == "pdf") {
    audio::ProgressTone tono;
    PdfAAnsi(servicios_, {ruta}, tono);
  } else if (tipo == "epub" || tipo == "docx" || tipo == "odt") {
    servicios_.waiter->Run([&] { LibroZipAAnsiArchivo(ruta, tipo); });
  } else if (tipo == "htm" || tipo == "asc" || tipo == "rtf" || tipo == "doc") {
    servicios_.waiter->Run([&] {
      if (tipo == "htm") HtmlAAnsiArchivo(ruta);
      if (tipo == "asc") AsciiAAnsiArchivo(ruta);
      // braille is false here, so Braille code in the text is left as it is and later sent as
      // code.
      if (tipo == "rtf") RtfAAnsiArchivo(ruta, false);
      if (tipo == "doc") {
        // Each office call gets its own Ejecutor, bounded by kLimiteOfficeMs.
        const Office office{servicios_.programas.office, servicios_.layout.temp, kLimiteOfficeMs};
        DocATxtArchivo(ruta, false, [&](const std::string& documento, std::string& texto) {
          Ejecutor propio;
          return OfficeATexto(propio, office, documento, texto);
        });
      }
    });
  } else {
    // Any other kind gives "", which the caller reports as not convertible.
    return {};
  }
  // Every converted result becomes the copy to print.
  const std::string arroba = RutaArroba(ruta);
  // A converter that left no work file also gives "".
  if (!platform::IsFile(arroba)) return {};
  if (platform::RenameReplacing(arroba, pt) != 0) throw OrbalineError(ParaEscritura(pt));
  return pt;
}

std::string ImpresionBraille::CodigoParaImprimir(const std::string& ruta) {
  std::string tipo = text::TipoDeArchivo(ruta);
  // A "bin" file is checked for a zip-packed book; a container of no known kind stays "bin" and
  // ends at CopiaPt's empty answer.
  if (tipo == "bin") {
    // A zip-packed book prints its text; any other container stays out.
    const std::string libro = text::TipoDeContenedor(ruta);
    if (!libro.empty()) tipo = libro;
  }
  // A Braille-code file is sent as it is.
  if (tipo == "bra") {
    std::string codigo;
    servicios_.waiter->Run([&] { codigo = Leer(ruta); });
    return codigo;
  }
  const std::string pt = CopiaPt(ruta, tipo);
  if (pt.empty()) throw OrbalineError(kNoEsPosibleConvertir);
  const CopiaTemporal copia(pt);
  std::string codigo;
  servicios_.waiter->Run([&] {
    const std::string texto = Leer(pt);
    // Text that holds the converters' failure line is refused rather than embossed.
    if (texto.find(kNoPudoSerConvertido) != std::string::npos) throw OrbalineError(kNoEsPosibleConvertir);
    // A document whose text is Braille code already.
    if (text::KindOfContent(texto) == "bra") {
      codigo = texto;
      return;
    }
    const std::string bra = TextoABrailleArchivo(pt, kColumnasImpresion, kLineasBraille);
    // Too short to give Braille code: an older ".bra" is no copy of this text.
    if (bra.empty()) throw OrbalineError(kNoEsPosibleConvertir);
    // The Braille file from TextoABrailleArchivo is read back whole as the code to send.
    codigo = Leer(bra);
  });
  return codigo;
}

void ImpresionBraille::PortaThiel(const std::string& puerto, std::string_view texto) {
  Envio envio;
  // Copied before Run, so the worker uses a local value, not the member.
  const std::chrono::milliseconds sin_avance = sin_avance_;
  servicios_.waiter->Run([&] {
    platform::PortConnection conexion;
    envio.abierto = conexion.Open(puerto);
    if (!envio.abierto) return;
    // Only COM ports are configured; LPT ports are written to as they open.
    if (puerto.starts_with("COM") && !conexion.ConfigureSerial()) {
      envio.configurado = false;
      return;
    }
    const std::string secuencia = SecuenciaPortaThiel();
    // A short set-up write does not stop the book: it is still sent, and the user is only told the
    // printer could not be set up.
    envio.preparado = conexion.Write(secuencia, sin_avance) == secuencia.size();
    envio.enviados = conexion.Write(texto, sin_avance);
  });
  if (!envio.configurado) throw OrbalineError(kNoSePudoConfigurarPuerto);
  if (!envio.preparado) servicios_.dialogs->Inform(kImposibleConfigurarImpresora);
  // A port that did not open, a short write or an empty book all count as not sent; a refused
  // configuration has already thrown above.
  if (!envio.abierto || envio.enviados < texto.size() || texto.empty()) throw OrbalineError(NoPudoSerEnviado(puerto));
  // Success reports the count, for example "1200 bytes enviados a COM1.".
  servicios_.dialogs->Inform(std::to_string(envio.enviados) + " bytes enviados a " + puerto + ".");
}

}  // namespace app
