/*
 * Checks the espeak-ng layer: the voice list, rate table and text cleaning directly, then WAV
 * files read back and checked field by field. A file's length is compared with the espeak-ng
 * command line, with a slower rate and with two lines gathered in one file. Because espeak-ng
 * starts once per process, the no-data case reruns this binary in a child with an empty data
 * folder and a marker variable. Failures are checked for their refusals and the file named in the
 * message.
 */
#include "audio/voz_sistema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "audio/test_folder.h"
#include "platform/process_starter.h"

namespace audio {
namespace {

// The literal is split so the hex escape for í does not swallow the following "a".
constexpr char kFrase[] =
    "En un lugar de la Mancha, de cuyo nombre no quiero acordarme, no ha mucho tiempo que viv\xED" "a un hidalgo.";

std::string Leer(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Assembles four little-endian bytes from the highest down, e.g. 10 00 00 00 gives 16.
uint32_t Le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
  return v;
}

// The sample count of a WAV file this layer wrote, checking its header.
size_t MuestrasDeWav(const std::string& ruta) {
  const std::string wav = Leer(ruta);
  EXPECT_GE(wav.size(), 44u);
  if (wav.size() < 44) return 0;
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  // Both size fields must match the bytes actually on disk, so a header not rewritten on close, or
  // a file appended to, fails here.
  EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
  EXPECT_EQ(Le32(wav, 24), 22050u);
  EXPECT_EQ(wav[22], 1);   // mono
  EXPECT_EQ(wav[34], 16);  // bits
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(Le32(wav, 40), wav.size() - 44);
  // Data bytes over two, since samples are 16-bit mono.
  return (wav.size() - 44) / 2;
}

// Gives -1 for an unknown name, which the callers' ASSERT_GE or Voice() then rejects.
int IndiceDe(const std::string& nombre) {
  const auto& v = VozEspeak::Voces();
  const auto it = std::find_if(v.begin(), v.end(), [&](const VozSistema& x) { return x.nombre == nombre; });
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// Records one line into a fresh file with the given voice and rate and returns its sample count.
size_t Grabar(const std::string& ruta, int voz, int rate, const std::string& texto) {
  VozEspeak voces;
  EXPECT_TRUE(voces.Voice(voz));
  voces.Rate(rate);
  std::string error;
  EXPECT_TRUE(voces.AbrirWav(ruta, error)) << error;
  EXPECT_TRUE(voces.Speak(texto, error)) << error;
  EXPECT_TRUE(voces.CerrarWav(error)) << error;
  return MuestrasDeWav(ruta);
}

TEST(VozSistema, ListsEachLanguageVoiceWithItsFemaleVariantAndNoMbrola) {
  ASSERT_TRUE(VozEspeak::Registrada());
  const auto& voces = VozEspeak::Voces();
  // Seven languages, each listed voice followed by its female pair; needs espeak-ng data holding
  // every one.
  ASSERT_EQ(voces.size(), 14u);
  for (size_t i = 0; i < voces.size(); i += 2) {
    EXPECT_EQ(voces[i].fabricante, "eSpeak NG");
    EXPECT_EQ(voces[i].genero, "Male") << voces[i].nombre;
    EXPECT_EQ(voces[i + 1].nombre, voces[i].nombre + " (mujer)");
    EXPECT_EQ(voces[i + 1].genero, "Female");
    EXPECT_EQ(voces[i + 1].variante, voces[i].variante + "+f3");
    EXPECT_EQ(voces[i].nombre.find('_'), std::string::npos);
    // rfind with position 0 is a prefix test.
    EXPECT_NE(voces[i].variante.rfind("mb", 0), 0u);
  }
  EXPECT_GE(IndiceDe("Spanish (Spain)"), 0);
  EXPECT_GE(IndiceDe("English (America) (mujer)"), 0);
  EXPECT_GE(IndiceDe("Portuguese (Brazil)"), 0);
}

TEST(VozSistema, RateTable) {
  EXPECT_EQ(PalabrasPorMinuto(0), 175);
  EXPECT_EQ(PalabrasPorMinuto(-3), 131);
  // 175 × 1.1^5 = 281.8, rounded to 282; 40 is clamped to 10.
  EXPECT_EQ(PalabrasPorMinuto(5), 282);
  EXPECT_EQ(PalabrasPorMinuto(10), 454);
  EXPECT_EQ(PalabrasPorMinuto(40), 454);
}

TEST(VozSistema, TextReachesTheSynthesizerAsUtf8WithUndefinedBytesBlank) {
  EXPECT_EQ(TextoParaVoz("Canci\xF3n \x80 \x93" "a\x94"), "Canción € “a”");
  // The explicit length keeps the embedded NUL, which becomes a blank like 0x81 and 0x9D.
  EXPECT_EQ(TextoParaVoz(std::string("a\x81" "b\0c\x9D", 6)), "a b c ");
}

TEST(VozSistema, SpanishSentenceMatchesTheCommandLineSynthesizerInLength) {
  TestFolder dir;
  const int es = IndiceDe("Spanish (Spain)");
  ASSERT_GE(es, 0);
  const size_t nuestras = Grabar(dir.File("nuestra.wav"), es, 0, kFrase);

  // The command-line synthesizer at its default rate (175) on the same text.
  const std::string texto = dir.File("frase.txt");
  // The command line reads the same UTF-8 text the layer gives espeak-ng.
  std::ofstream(texto) << TextoParaVoz(kFrase);
  platform::ProcessSpec spec;
  spec.argv = {"espeak-ng", "-v", "es", "-f", texto, "-w", dir.File("cli.wav")};
  platform::Process espeak;
  std::string error;
  ASSERT_TRUE(espeak.Start(spec, error)) << error;
  espeak.Wait();
  const std::string cli = Leer(dir.File("cli.wav"));
  ASSERT_GT(cli.size(), 44u);
  const double suyas = static_cast<double>(cli.size() - 44) / 2;
  EXPECT_NEAR(static_cast<double>(nuestras), suyas, suyas * 0.10);
  // 22050 × 3 samples are three seconds at the layer's rate.
  EXPECT_GT(nuestras, 22050u * 3);  // several seconds of speech
}

TEST(VozSistema, SlowerRateMakesLongerSpeechAndFileIsReplaced) {
  TestFolder dir;
  const int es = IndiceDe("Spanish (Spain) (mujer)");
  ASSERT_GE(es, 0);
  const std::string ruta = dir.File("a.wav");
  const size_t rapida = Grabar(ruta, es, 5, kFrase);
  const size_t lenta = Grabar(ruta, es, -3, kFrase);  // same file: replaced, not appended
  // Rates 5 and -3 give about 282 and 131 words a minute, a ratio near 2.15, so the slower take
  // must exceed one and a half times the faster.
  EXPECT_GT(lenta, rapida * 3 / 2);
}

TEST(VozSistema, SeveralLinesGatherInOneFile) {
  TestFolder dir;
  const int es = IndiceDe("Spanish (Spain)");
  const size_t una = Grabar(dir.File("una.wav"), es, 0, "Primera l\xEDnea.");
  VozEspeak voces;
  voces.Voice(es);
  std::string error;
  ASSERT_TRUE(voces.AbrirWav(dir.File("dos.wav"), error));
  ASSERT_TRUE(voces.Speak("Primera l\xEDnea.", error));
  ASSERT_TRUE(voces.Speak("Primera l\xEDnea.", error));
  ASSERT_TRUE(voces.CerrarWav(error));
  // Two Speak calls on one open file accumulate into one data chunk, within 20% of twice a single
  // line.
  EXPECT_NEAR(static_cast<double>(MuestrasDeWav(dir.File("dos.wav"))), 2.0 * una, una * 0.2);
}

// espeak-ng starts once per process: this test runs itself again in a child
// whose ESPEAK_DATA_PATH is an empty folder, where the layer must answer
// "not registered" instead of ending the program.
TEST(VozSistema, WithoutVoiceDataTheLayerIsNotRegistered) {
  // Child side: with no voices Speak refuses before looking for a file.
  if (getenv("ORB_VOZ_SIN_DATOS") != nullptr) {
    EXPECT_FALSE(VozEspeak::Registrada());
    EXPECT_TRUE(VozEspeak::Voces().empty());
    VozEspeak voces;
    std::string error;
    EXPECT_FALSE(voces.Speak("Hola.", error));
    return;
  }
  TestFolder dir;
  platform::ProcessSpec spec;
  // /proc/self/exe reruns this same binary, filtered to this one test.
  spec.argv = {"/proc/self/exe", "--gtest_filter=VozSistema.WithoutVoiceDataTheLayerIsNotRegistered"};
  spec.environment = {{"ESPEAK_DATA_PATH", dir.Path()}, {"ORB_VOZ_SIN_DATOS", "1"}};
  spec.stdout_path = dir.File("salida.txt");
  spec.stderr_path = spec.stdout_path;
  platform::Process hijo;
  std::string error;
  ASSERT_TRUE(hijo.Start(spec, error)) << error;
  hijo.Wait();
  EXPECT_EQ(hijo.ExitCode(), 0) << Leer(dir.File("salida.txt"));
  // The exit code and gtest's summary together show that the child ran this test and that it
  // passed.
  EXPECT_NE(Leer(dir.File("salida.txt")).find("[  PASSED  ] 1 test"), std::string::npos);
}

TEST(VozSistema, FailuresNameTheFileOrRefuse) {
  VozEspeak voces;
  std::string error;
  // Voices().size() is one past the last valid index.
  EXPECT_FALSE(voces.Voice(static_cast<int>(VozEspeak::Voces().size())));
  EXPECT_FALSE(voces.Speak("Hola.", error));  // no file open
  error.clear();
  // A full disk: the error names the file.
  EXPECT_FALSE(voces.AbrirWav("/dev/full", error));
  EXPECT_EQ(error, "Error al escribir [/dev/full]");
  TestFolder dir;
  // A folder that does not exist makes Create fail, and the earlier error text is overwritten.
  EXPECT_FALSE(voces.AbrirWav(dir.File("no/existe.wav"), error));
}

}  // namespace
}  // namespace audio
