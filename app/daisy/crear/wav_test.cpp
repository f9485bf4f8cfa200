/*
 * Tests the WAV code on bytes built in memory or written to a temporary folder: walking chunks and
 * refusing other formats, normalisation divisors and output, and appending with its 3 ms cut on
 * both the in-place and the rewrite paths.
 */
#include "app/daisy/crear/wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/core/test_folder.h"

namespace app::crear {
namespace {

// The raw bytes of the samples, in host byte order.
std::string Muestras(const std::vector<int16_t>& m) {
  return std::string(reinterpret_cast<const char*>(m.data()), m.size() * 2);
}

// Copies f.bytes of samples from offset f.datos; the bytes must hold them.
std::vector<int16_t> Leer(const std::string& bytes, const FormatoWav& f) {
  std::vector<int16_t> m(f.bytes / 2);
  std::memcpy(m.data(), bytes.data() + f.datos, f.bytes);
  return m;
}

TEST(WavDaisy, ChunksAreWalkedAndOnlyMonoSixteenBitPcmIsTaken) {
  FormatoWav f;
  std::string error;
  const std::string vacio = WavVacio(11025);
  ASSERT_EQ(vacio.size(), 48u);
  // The 48-byte file: samples at 44, two bytes of them, and nothing after.
  ASSERT_TRUE(LeerFormatoWav(vacio, vacio.size(), f, error));
  EXPECT_EQ(f.tasa, 11025);
  EXPECT_EQ(f.datos, 44u);
  EXPECT_EQ(f.bytes, 2u);
  EXPECT_TRUE(f.datos_al_final);

  // A LIST chunk (odd size, padded) before the samples, one after them, and
  // a data size past the end of the file.
  std::string con_list = CabeceraWav(8000, 1000);
  // At offset 36, after the fmt chunk, a 3-byte LIST chunk plus its pad byte moves the data header
  // to 48 and its samples to 56.
  con_list.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
  con_list += std::string(10, '\x01') + "JUNK";
  ASSERT_TRUE(LeerFormatoWav(con_list, con_list.size(), f, error));
  EXPECT_EQ(f.datos, 56u);
  // The declared 1000 bytes are cut to the 14 after offset 56 in the 70-byte string.
  EXPECT_EQ(f.bytes, 14u);

  std::string estereo = CabeceraWav(8000, 0);
  // Byte 22 is the channel count and byte 34 the bits per sample.
  estereo[22] = 2;
  std::string ocho_bits = CabeceraWav(8000, 0);
  ocho_bits[34] = 8;
  const std::string sin_fmt("RIFF\0\0\0\0WAVEdata\0\0\0\0", 20);
  // A data chunk before fmt, a 4-byte string and one lacking the RIFF tag all fail with the same
  // message.
  for (const std::string& malo : {estereo, ocho_bits, sin_fmt, std::string("RIFF"), std::string(60, 'x')}) {
    EXPECT_FALSE(LeerFormatoWav(malo, malo.size(), f, error));
    EXPECT_EQ(error, "no es un archivo WAV de 16 bits mono PCM");
  }
}

TEST(WavDaisy, NormalisationDivisors) {
  // 16384 is 50.00 % of full scale: scaled by about 1.98.
  const double d = DivisorNormalizacion(PicoPorcentaje(16384));
  EXPECT_NEAR(1.0 / d, 1.98, 0.001);
  EXPECT_NEAR(16384 / d, 32439, 6);
  const struct {
    int mayor;
    double divisor;
  } casos[] = {{32767, 1.0102}, {32439, 0.9998}, {16384, 0.505}, {3277, 0.101}};
  for (const auto& c : casos) EXPECT_NEAR(DivisorNormalizacion(PicoPorcentaje(c.mayor)), c.divisor, 1e-9) << c.mayor;
  EXPECT_EQ(DivisorNormalizacion(PicoPorcentaje(0)), 0.0);
  EXPECT_EQ(DivisorNormalizacion(PicoPorcentaje(3)), 0.0);  // below 0.01 %: nothing to raise
}

TEST(WavDaisy, NormalisingWritesANewFileAndLeavesSilenceAlone) {
  TestFolder dir;
  // Four samples at 22050 Hz; the peak of 16384 gives the divisor 0.505.
  const std::string entrada = dir.Write("a.wav", CabeceraWav(22050, 8) + Muestras({100, -16384, 16384, 0}));
  std::string error;
  ASSERT_EQ(NormalizarWav(entrada, dir.File("tmp.wav"), error), ResultadoNormalizar::kHecho) << error;
  const std::string salida = dir.Read("tmp.wav");
  FormatoWav f;
  ASSERT_TRUE(LeerFormatoWav(salida, salida.size(), f, error));
  EXPECT_EQ(f.tasa, 22050);
  const std::vector<int16_t> m = Leer(salida, f);
  ASSERT_EQ(m.size(), 4u);
  // 100 / 0.505 = 198.02, which rounds to 198.
  EXPECT_EQ(m[0], 198);
  EXPECT_NEAR(m[2], 32439, 6);
  // Rounding away from zero keeps the negative peak the mirror of the positive one.
  EXPECT_EQ(m[1], -m[2]);

  const std::string silencio = dir.Write("s.wav", CabeceraWav(22050, 4) + Muestras({0, 0}));
  EXPECT_EQ(NormalizarWav(silencio, dir.File("tmp2.wav"), error), ResultadoNormalizar::kSilencio);
  // Silence leaves no output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("tmp2.wav")));
  dir.Write("x.wav", "not a wave");
  EXPECT_EQ(NormalizarWav(dir.File("x.wav"), dir.File("tmp3.wav"), error), ResultadoNormalizar::kError);
}

TEST(WavDaisy, AppendingCutsThreeMillisecondsAndPatchesTheSizes) {
  TestFolder dir;
  // 10 ms at 8000 Hz (80 samples of 1), then 20 samples of 2.
  const std::string destino = dir.Write("0000.wav", CabeceraWav(8000, 160) + Muestras(std::vector<int16_t>(80, 1)));
  const std::string grabacion = dir.Write("rec.wav", CabeceraWav(8000, 40) + Muestras(std::vector<int16_t>(20, 2)));
  std::string error;
  ASSERT_TRUE(AnadirWav(destino, grabacion, error)) << error;
  std::string bytes = dir.Read("0000.wav");
  FormatoWav f;
  ASSERT_TRUE(LeerFormatoWav(bytes, bytes.size(), f, error));
  // 10 ms at 8000 Hz is over 6 ms, so 24 samples are cut: 56 are kept, 20 new ones follow, and the
  // file ends right after them.
  EXPECT_EQ(bytes.size(), 44u + (80 - 24 + 20) * 2);
  EXPECT_EQ(f.bytes, (80u - 24 + 20) * 2);
  std::vector<int16_t> m = Leer(bytes, f);
  // The last kept old sample, then the first new one.
  EXPECT_EQ(m[55], 1);
  EXPECT_EQ(m[56], 2);

  // A new file (one silent sample, under 6 ms) keeps it; a chunk after the
  // samples makes the file be written anew.
  const std::string nuevo = dir.Write("0001.wav", WavVacio(8000) + "LIST\x02\0\0\0ab");
  ASSERT_TRUE(AnadirWav(nuevo, grabacion, error)) << error;
  bytes = dir.Read("0001.wav");
  ASSERT_TRUE(LeerFormatoWav(bytes, bytes.size(), f, error));
  // The one silent sample (0 ms) is kept and the 40 new bytes follow it; the LIST chunk is gone.
  EXPECT_EQ(f.bytes, 42u);
  EXPECT_EQ(bytes.size(), 44u + 42);

  const std::string otra_tasa = dir.Write("r2.wav", CabeceraWav(11025, 2) + Muestras({5}));
  const std::string antes = dir.Read("0000.wav");
  // The rate differs, so nothing is written.
  EXPECT_FALSE(AnadirWav(destino, otra_tasa, error));
  EXPECT_EQ(dir.Read("0000.wav"), antes);
}

}  // namespace
}  // namespace app::crear
