// The PDF pass of the conversion to ANSI text over the PDF files given: each
// through pdftotext into its work file "<name>.@", as the job runs them (one
// after another, each end taken at once). Prints the wall time of the whole
// pass in ms and the processor time of this process alone in ms (reading
// the tool's output, converting it to Windows-1252, writing the work file).
// Usage: pdf_pass_bench <pdftotext> <pdf>...
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/jobs/pdf_a_ansi.h"
#include "platform/timed_process.h"
#include "bench/counted_tones.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pdf_pass_bench <pdftotext> <pdf>...\n");
    return 2;
  }
  bench::CountedTones cues;
  app::JoiningWaiter waiter;
  app::Ajustes ajustes;
  app::ServiciosTrabajo servicios;
  servicios.cues = &cues;
  servicios.waiter = &waiter;
  servicios.ajustes = &ajustes;
  servicios.programas.pdftotext = argv[1];
  const std::vector<std::string> pdfs(argv + 2, argv + argc);
  audio::ProgressTone tono;
  const double cpu = platform::ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  const std::vector<bool> sustitutos = app::PdfAAnsi(servicios, pdfs, tono);
  const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.0f %.1f\n", wall, (platform::ProcessCpuSeconds() - cpu) * 1000);
  for (bool s : sustitutos)
    if (s) return 1;
  return 0;
}
