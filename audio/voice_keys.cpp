#include "audio/voice_keys.h"

namespace audio {
namespace {

// One equal-tempered semitone, about 2^(1/12); it multiplies the 220 Hz base in HzDePaso.
constexpr double kSemitono = 1.0594631;

bool Contiene(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Lines of the platform voices or of the other conversions.
bool EsOtraConversion(const std::string& linea) { return (!linea.empty() && linea[0] == '*') || Contiene(linea, "/"); }

// The next step of a 1..maximo cycle. With maximo 5, 3 becomes 4 and 5 becomes 1; any value below
// 1 also restarts at 1.
int Ciclo(int valor, int maximo) { return valor >= maximo || valor < 1 ? 1 : valor + 1; }

// The 1-based order of the code that begins at `idioma`.
int OrdenDeIdioma(const std::string& idiomas, int idioma) {
  // Counts the positions 1..idioma where a non-blank opens the string or follows a blank. With "
  // SP IT ", position 2 gives 1 and position 5 gives 2.
  int orden = 0;
  for (int i = 1; i <= idioma && i <= static_cast<int>(idiomas.size()); ++i)
    if (idiomas[i - 1] != ' ' && (i == 1 || idiomas[i - 2] == ' ')) ++orden;
  return orden;
}

// Holds references to the tones and the cue player, so it must not outlive them; it lives for a
// single key press.
class Teclado {
 public:
  Teclado(const TonosVoz& tonos, Cues& cues) : tonos_(tonos), cues_(cues) {}

  void Paso(int& campo, int maximo) {
    // For example, VozHombre 1 with maximo 5 becomes 2 and sounds about 466.16 Hz.
    campo = Ciclo(campo, maximo);
    cues_.Tone(CueKind::kStep, tonos_.forma, HzDePaso(campo));
  }
  // A switch: the negative tone when it goes off, the affirmative when on.
  void Conmutar(int& campo, int apagado, int encendido) {
    // Any value other than `apagado`, even one out of range, becomes `apagado`.
    campo = campo == apagado ? encendido : apagado;
    cues_.Tone(CueKind::kStep, tonos_.forma, campo == encendido ? tonos_.hz_afirmativo : tonos_.hz_negativo);
  }
  void NoAplica() { cues_.Negative(); }

 private:
  const TonosVoz& tonos_;
  Cues& cues_;
};

}  // namespace

// valor × 220 is an int product taken before the double multiply: 1 gives 233.08 Hz, 3 gives
// 699.25 Hz and 5 gives 1165.41 Hz.
double HzDePaso(int valor) { return valor * 220 * kSemitono; }

int SiguienteIdioma(const std::string& idiomas, int idioma) {
  const int n = static_cast<int>(idiomas.size());
  // An index off the list or on a blank restarts from position 2. That is the first code only when
  // the list opens with a single blank, as in " SP IT ".
  if (idioma < 1 || idioma > n || idiomas[idioma - 1] == ' ') idioma = 2;
  while (idioma <= n && idiomas[idioma - 1] != ' ') ++idioma;
  ++idioma;  // the blank after the code
  // Worked with " SP IT " (length 7): from 2, the loop stops at the blank at 4, and one step more
  // gives 5. From 5, it stops at 7, and one step more gives 8, which is at least 7, so the answer
  // is 2.
  return idioma >= n ? 2 : idioma;
}

ResultadoTecla TiposCopia1KeyUp(const TeclaPulsada& tecla, int linea, const std::vector<std::string>& lineas,
                                const std::string& idiomas, AjustesVoz& voz, const TonosVoz& tonos, Cues& cues) {
  ResultadoTecla resultado;
  // With Alt held there is no change and no cue.
  if (tecla.alt) return resultado;
  const std::string texto =
      linea >= 0 && linea < static_cast<int>(lineas.size()) ? lineas[static_cast<size_t>(linea)] : std::string();
  // Lines 1 to 4 belong to the converter only when it is installed; else
  // the system's voices begin at line 1.
  const bool de_conversor = linea >= 1 && linea <= 4 && Contiene(texto, " vel ");
  Teclado t(tonos, cues);

  switch (tecla.tecla) {
    case TeclaVoz::kF2:
      if (!de_conversor) return t.NoAplica(), resultado;
      if (tecla.shift) {
        t.Conmutar(voz.Remuestreo, 0, 1);
      } else {
        t.Conmutar(voz.Muestreo, 8, 11);
      }
      return resultado;
    case TeclaVoz::kF3:
      if (de_conversor && (linea == 1 || linea == 2)) {
        t.Paso(voz.VozHombre, 5);
      } else if (de_conversor && (linea == 3 || linea == 4)) {
        t.Paso(voz.VozMujer, 3);
      } else {
        t.NoAplica();
      }
      return resultado;
    case TeclaVoz::kF4:
      // F4 tests the text alone, so the two converter speeds are chosen by " vel n" or " vel r"
      // wherever they appear. Other lines from 1 up that are neither converter lines nor other
      // conversions are system voices, using VelSapi5.
      if (Contiene(texto, " vel n")) {
        t.Paso(voz.VelNormal, 5);
      } else if (Contiene(texto, " vel r")) {
        t.Paso(voz.VelRapida, 5);
      } else if (linea >= 1 && !de_conversor && !EsOtraConversion(texto)) {
        t.Paso(voz.VelSapi5, 5);
      } else {
        t.NoAplica();
      }
      return resultado;
    case TeclaVoz::kF6:
      // These substrings match the "Hombre vel" and "Mujer vel" lines; the line number is not
      // tested.
      if (Contiene(texto, "bre ve")) {
        t.Paso(voz.TonoHombre, 5);
      } else if (Contiene(texto, "jer ve")) {
        t.Paso(voz.TonoMujer, 5);
      } else {
        t.NoAplica();
      }
      return resultado;
    case TeclaVoz::kF7:
      if (linea > 0 && !EsOtraConversion(texto)) {
        t.Conmutar(voz.LeerTitulo, 0, 1);
      } else {
        t.NoAplica();
      }
      return resultado;
    case TeclaVoz::kF8:
      if (!de_conversor) return t.NoAplica(), resultado;
      voz.Idioma = SiguienteIdioma(idiomas, voz.Idioma);
      // The tone rises with the code's place in the list.
      cues.Tone(CueKind::kStep, tonos.forma, HzDePaso(OrdenDeIdioma(idiomas, voz.Idioma)));
      return resultado;
    case TeclaVoz::kEnter:
      resultado.accion = AccionVoz::kVistaPrevia;
      resultado.linea = linea <= 0 ? voz.VozPorDefecto : linea;
      return resultado;
    case TeclaVoz::kOtra:
      return resultado;
  }
  return resultado;
}

}  // namespace audio
