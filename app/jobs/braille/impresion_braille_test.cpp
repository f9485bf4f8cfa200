/*
 * Drives ImprimirBrailleClick from end to end against pseudo-terminals that the test port folder
 * links under serial and parallel device names. Each test writes a file under the origin and
 * scripts the port dialog's one answer. Imprimir then runs the click while a reader thread
 * collects what the pty's master side receives. The checks compare those bytes with
 * SecuenciaPortaThiel plus the Braille code, and read the last box, the ".bra" left beside the
 * source and the absence of any ".pt" copy. They also count the descriptors still open. Failure
 * cases check the raised message and that nothing reached the port.
 */
#include "app/jobs/braille/impresion_braille.h"

#include <gtest/gtest.h>

#include <atomic>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/core/orbaline_error.h"
#include "app/jobs/braille/braille_test_services.h"
#include "platform/ports_test_pty.h"
#include "text/books/test_zip.h"
#include "text/braille/codigo_braille.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ImpresionBrailleTest : public BrailleJobTest {
 protected:
  // Prints `nombre` of the origin, a reader taking what the pty `salida`
  // receives meanwhile. Answers the error raised, or "" when none.
  std::string Imprimir(const std::string& nombre, const std::string& respuesta, platform::Pty* salida = nullptr,
                       std::chrono::milliseconds sin_avance = 30s) {
    // One scripted answer serves the port dialog: "aceptar <entry>" picks an entry and "cancelar"
    // ends the job with nothing converted.
    Answers({respuesta});
    // The reader drains the master side while the job writes. A call without a pty has nobody
    // draining, which the stalled-embosser case relies on.
    std::thread lector;
    std::atomic<bool> hecho{false};
    // The lambda holds `hecho` and `salida` by reference, so the thread must be joined before this
    // frame ends.
    if (salida) lector = std::thread([&] { recibido_ = salida->ReadMasterUntil(hecho); });
    std::string error;
    try {
      ImpresionBraille(servicios_, sin_avance).ImprimirBrailleClick(Origen(), nombre);
    } catch (const OrbalineError& e) {
      error = e.what();
    }
    // This is set only after the click has returned or thrown, so every byte written reaches the
    // reader before it stops. The join then makes recibido_ complete.
    hecho = true;
    if (lector.joinable()) lector.join();
    return error;
  }
  // The first box asked is the port question; its value is the list of ports.
  const AskedBox& Entrada() const { return dialogs_->asked().at(0); }
  // The text of the last box shown, or "" when no box was asked.
  std::string UltimaCaja() const { return dialogs_->asked().empty() ? "" : dialogs_->asked().back().text; }

  // The folder where Link makes device names for ptys. ExtraDescriptors counts descriptors left
  // open, and a port left open shows up as a nonzero count.
  platform::PortsTestFolder puertos_;
  // Only overwritten when a pty is passed; calls without one leave the previous test's bytes here.
  std::string recibido_;
};

// Keeps failure messages short: anything over 200 characters is cut to 200 plus "...".
std::string Corto(const std::string& s) { return s.size() > 200 ? s.substr(0, 200) + "..." : s; }

TEST_F(ImpresionBrailleTest, SetUpAndBrailleCodeReachTheSerialPort) {
  platform::Pty& com1 = puertos_.Link("ttyS0");
  // Non-ASCII Windows-1252 bytes and CRLF line ends, so the letters and the digits both go through
  // the Braille code.
  const std::string texto = "Hola \xD1" "and\xFA 12\xBA.\r\nSegunda l\xEDnea del texto.\r\n";
  dir_.Write("origen/hola.txt", texto);

  EXPECT_EQ(Imprimir("hola.txt", "aceptar PortaThiel (COM1)", &com1), "");

  EXPECT_EQ(Entrada().caption, "Imprimir hola.txt en Braille");
  EXPECT_EQ(Entrada().value, "[2 \"PortaThiel (COM1)\"]");
  // The expected code comes from CodigoBraille at 34 columns and 28 lines, the figures the job
  // uses.
  const std::string codigo = *text::braille::CodigoBraille(texto, 34, 28);
  EXPECT_EQ(codigo, "{hola {7and) #,;o.\r\n   {segunda l/nea del texto.\r\n");
  const std::string secuencia = SecuenciaPortaThiel();
  // The size and the first and last commands pin the whole set-up sequence.
  ASSERT_EQ(secuencia.size(), 121u);
  EXPECT_EQ(secuencia.substr(0, 7), "\x1B!ES1\r\n");
  EXPECT_EQ(secuencia.substr(114), "\x1B!JB0\r\n");
  // The set-up and then the code, with nothing between them or after them.
  EXPECT_EQ(recibido_, secuencia + codigo);
  // The count covers the code only, not the set-up. In the parallel test "{una nota breve.\r\n" is
  // 16 + 2 = 18 bytes, hence "18 bytes enviados a LPT1.".
  EXPECT_EQ(UltimaCaja(), std::to_string(codigo.size()) + " bytes enviados a COM1.");
  EXPECT_EQ(dir_.Read("origen/hola.bra"), codigo);  // stays beside the source
  EXPECT_FALSE(fs::exists(Origen("hola.pt")));

  // The serial line is left at 9600 baud, with 8 data bits, no parity, one stop bit and no output
  // processing.
  termios tio {};
  ASSERT_EQ(tcgetattr(com1.slave, &tio), 0);
  EXPECT_EQ(cfgetospeed(&tio), B9600);
  EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | CSTOPB), static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(tio.c_oflag & OPOST);
  EXPECT_EQ(puertos_.ExtraDescriptors(), 0) << "the port is closed";
}

TEST_F(ImpresionBrailleTest, ParallelPortAndTheChoiceOfPorts) {
  // ttyUSB1 is listed as COM2 and lp0 as LPT1; the dialog joins the entries with '|'.
  puertos_.Link("ttyUSB1");  // COM2
  platform::Pty& lpt1 = puertos_.Link("lp0");
  dir_.Write("origen/nota.txt", "Una nota breve.");
  EXPECT_EQ(Imprimir("nota.txt", "aceptar PortaThiel (LPT1)", &lpt1), "");
  EXPECT_EQ(Entrada().value, "[2 \"PortaThiel (COM2)|PortaThiel (LPT1)\"]");
  EXPECT_EQ(recibido_, SecuenciaPortaThiel() + "{una nota breve.\r\n");
  EXPECT_EQ(UltimaCaja(), "18 bytes enviados a LPT1.");
  EXPECT_EQ(puertos_.ExtraDescriptors(), 0);
}

TEST_F(ImpresionBrailleTest, FailuresSayWhatWasNotSent) {
  dir_.Write("origen/nota.txt", "Una nota breve.");
  // No port at all: the list is empty and the port name too.
  EXPECT_EQ(Imprimir("nota.txt", "aceptar"), "Error: el texto no pudo ser enviado a .");
  EXPECT_EQ(Entrada().value, "[2 \"\"]");

  // Cancel: nothing converted, nothing sent.
  fs::remove(Origen("nota.bra"));
  EXPECT_EQ(Imprimir("nota.txt", "cancelar"), "");
  EXPECT_FALSE(fs::exists(Origen("nota.bra")));

  // A serial line that refuses its settings (a character device that is no
  // terminal): said so, nothing sent, the port closed.
  const std::string null_serial = puertos_.path() + "/ttyS0";
  // /dev/null opens as a character device but is no terminal, so setting the line fails.
  fs::create_symlink("/dev/null", null_serial);
  EXPECT_EQ(Imprimir("nota.txt", "aceptar PortaThiel (COM1)"), "No se pudo configurar el puerto.");
  EXPECT_EQ(puertos_.ExtraDescriptors(), 0);
  fs::remove(null_serial);

  // An embosser that stops taking bytes: the error, and the port closed.
  puertos_.Link("ttyS0");
  std::string largo;
  // 20000 × 8 = 160000 bytes. With no reader the pty fills up, and after 300 ms without progress
  // the job gives up with the port closed.
  for (int i = 0; i < 20000; ++i) largo += "palabra ";
  dir_.Write("origen/largo.txt", largo);
  EXPECT_EQ(Imprimir("largo.txt", "aceptar PortaThiel (COM1)", nullptr, 300ms),
            "Error: el texto no pudo ser enviado a COM1.");
  EXPECT_EQ(puertos_.ExtraDescriptors(), 0);
}

TEST_F(ImpresionBrailleTest, OnlyTheBrailleCodeMadeNowIsSent) {
  platform::Pty& com1 = puertos_.Link("ttyS0");
  // A text too short for Braille code: the old ".bra" beside it is not sent.
  dir_.Write("origen/uno.txt", "uno");
  dir_.Write("origen/uno.bra", "#b viejo\r\n");
  EXPECT_EQ(Imprimir("uno.txt", "aceptar PortaThiel (COM1)", &com1), "Error: no es posible convertir este archivo");
  EXPECT_EQ(recibido_, "");
  EXPECT_FALSE(fs::exists(Origen("uno.pt")));
  // Not text at all.
  dir_.Write("origen/datos.bin", std::string("\x00\x01\x02\x03\xFF\xFE", 6) + std::string(3000, '\0'));
  EXPECT_EQ(Imprimir("datos.bin", "aceptar PortaThiel (COM1)", &com1), "Error: no es posible convertir este archivo");
  EXPECT_EQ(recibido_, "");
  // A Braille-code file is sent as it is.
  const std::string braille = "  {la {u{n{e{s{c{o y la {o{n{u en #bjje.\r\n  otra l/nea.\r\n";
  dir_.Write("origen/libro.bra", braille);
  EXPECT_EQ(Imprimir("libro.bra", "aceptar PortaThiel (COM1)", &com1), "");
  EXPECT_EQ(recibido_, SecuenciaPortaThiel() + braille);
}

TEST_F(ImpresionBrailleTest, ConvertedSelectionsPrintTheirText) {
  // May skip the test when the corpus is absent.
  NeedsCorpus();
  if (IsSkipped()) return;  // the helper skipped the test
  platform::Pty& com1 = puertos_.Link("ttyS0");
  Copiar(kCorpus / "docs/html/es-quijote-latin1.htm", "pagina.htm");
  Copiar(kCorpus / "docs/cp850/es-quijote-cap1-8-dos850.txt", "dos");
  // For both the HTML page and the extensionless CP850 text, a ".bra" is made and sent, and no
  // ".pt" or ".@" file is left behind.
  for (const char* nombre : {"pagina.htm", "dos"}) {
    EXPECT_EQ(Imprimir(nombre, "aceptar PortaThiel (COM1)", &com1), "") << nombre;
    const std::string bra = dir_.Read("origen/" + fs::path(nombre).replace_extension(".bra").string());
    EXPECT_NE(bra.find("{mancha"), std::string::npos) << nombre;
    // EXPECT_TRUE is used here so that a failure prints only the shortened received text.
    EXPECT_TRUE(recibido_ == SecuenciaPortaThiel() + bra) << nombre << ": " << Corto(recibido_);
    EXPECT_FALSE(fs::exists(Origen(fs::path(nombre).replace_extension(".pt").string())));
    EXPECT_FALSE(fs::exists(Origen(fs::path(nombre).replace_extension(".@").string())));
  }
}

// A zip-packed book prints its text; a damaged one is refused with the
// reader's reason, and nothing is sent.
TEST_F(ImpresionBrailleTest, AnEpubBookPrintsItsText) {
  platform::Pty& com1 = puertos_.Link("ttyS0");
  // The container points to p.opf, whose spine lists the single chapter a.xhtml.
  const std::string contenedor = R"(<c><rootfile full-path="p.opf"/></c>)";
  dir_.Write("origen/libro.epub",
             text::books::HacerZip(
                 {{"mimetype", "application/epub+zip", true},
                  {"META-INF/container.xml", contenedor},
                  {"p.opf", R"(<package><manifest><item id="a" href="a.xhtml"/></manifest><spine><itemref idref="a"/></spine></package>)"},
                  {"a.xhtml", "<html><body><h1>Cap\xC3\xADtulo uno</h1><p>En un lugar de la Mancha, de cuyo nombre no "
                              "quiero acordarme, no ha mucho tiempo que viv\xC3\xAD" "a un hidalgo.</p></body></html>"}}));
  EXPECT_EQ(Imprimir("libro.epub", "aceptar PortaThiel (COM1)", &com1), "");
  const std::string bra = dir_.Read("origen/libro.bra");
  EXPECT_NE(bra.find("{mancha"), std::string::npos) << bra;
  EXPECT_EQ(recibido_, SecuenciaPortaThiel() + bra);
  EXPECT_FALSE(fs::exists(Origen("libro.pt")));

  // A book holding only its mimetype has no container, so the reader's error is raised and no
  // ".pt" or ".bra" is made.
  dir_.Write("origen/roto.epub", text::books::HacerZip({{"mimetype", "application/epub+zip", true}}));
  EXPECT_NE(Imprimir("roto.epub", "aceptar PortaThiel (COM1)", &com1).find("Imposible abrir libro ["), std::string::npos);
  EXPECT_EQ(recibido_, "");
  EXPECT_FALSE(fs::exists(Origen("roto.pt")));
  EXPECT_FALSE(fs::exists(Origen("roto.bra")));
}

TEST_F(ImpresionBrailleTest, UnconvertiblePdfIsNotPrinted) {
  // The PDF path needs pdftotext; without it the test is skipped.
  if (servicios_.programas.pdftotext.empty()) GTEST_SKIP() << "pdftotext is not installed";
  platform::Pty& com1 = puertos_.Link("ttyS0");
  // A PDF header over a body that is not a PDF, so the conversion yields nothing.
  dir_.Write("origen/roto.pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\nesto no es un PDF\n");
  EXPECT_EQ(Imprimir("roto.pdf", "aceptar PortaThiel (COM1)", &com1), "Error: no es posible convertir este archivo");
  EXPECT_EQ(recibido_, "");
  EXPECT_FALSE(fs::exists(Origen("roto.pt")));
  EXPECT_FALSE(fs::exists(Origen("roto.bra")));
}

}  // namespace
}  // namespace app
