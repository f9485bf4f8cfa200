#include "app/jobs/pdf_a_ansi.h"

#include "app/core/orbaline_error.h"
#include "app/jobs/ansi_archivos.h"
#include "platform/atomic_file.h"
#include "platform/file_rename.h"
#include "platform/paths.h"
#include "text/ansi/utf8_a_ansi.h"

namespace app {
namespace {

// After the tool has ended: its text, or the placeholder, into the work
// file. Answers true for the placeholder.
bool Recoger(const std::string& pdf, const std::string& salida, const FinDePrograma& fin) {
  std::string utf8;
  const bool convertido = fin.codigo == 0 && platform::ReadWholeFile(salida, utf8) == 0;
  platform::RemoveFileIfPresent(salida);
  const std::string texto =
      convertido ? text::ansi::Utf8AAnsi(utf8)
                 : text::ansi::Utf8AAnsi(platform::FileNameOf(pdf)) + kNoPudoSerConvertido + "\r\n";
  if (platform::ReplaceFile(RutaArroba(pdf), texto) != 0) throw OrbalineError(kImposibleEscribir);
  return !convertido;
}

}  // namespace

std::vector<std::string> OrdenPdfToText(const std::string& pdftotext, const std::string& pdf,
                                        const std::string& salida) {
  return {pdftotext.empty() ? "pdftotext" : pdftotext, "-enc", "UTF-8", "-eol", "dos", pdf, salida};
}

std::vector<bool> PdfAAnsi(const ServiciosTrabajo& servicios, const std::vector<std::string>& pdfs,
                           audio::ProgressTone& tono) {
  std::vector<bool> sustitutos;
  if (pdfs.empty()) return sustitutos;
  Ejecutor propio;
  // The program watch, unless it is busy with a program of another job.
  Ejecutor& ejecutor = servicios.ejecutor && !servicios.ejecutor->Vigilando() ? *servicios.ejecutor : propio;
  ProgresoModalAbierto ventana(servicios.progreso_modal, kCaptionPdf);
  const std::string n = std::to_string(pdfs.size());
  for (size_t i = 0; i < pdfs.size(); ++i) {
    const std::string& pdf = pdfs[i];
    ventana.Boton(std::to_string(i + 1) + " de " + n);
    servicios.cues->Tone(audio::CueKind::kProgress, servicios.ajustes->SonDef, tono.Next());
    // Beside the work file, so a folder that takes no file fails here too.
    const std::string salida = RutaArroba(pdf) + "pdf~";
    platform::ProcessSpec spec;
    spec.argv = OrdenPdfToText(servicios.programas.pdftotext, pdf, salida);
    bool sustituto = false;
    servicios.waiter->Run([&] {
      ejecutor.ExecuteClick(spec);
      sustituto = Recoger(pdf, salida, ejecutor.Esperar());
    });
    sustitutos.push_back(sustituto);
  }
  return sustitutos;
}

}  // namespace app
