// The program's settings record: one in-memory copy of every key of
// orbaline.ini that start-up loads and the settings dialogs update. The rest
// of the program reads these copies, never the file. Member names are the
// keys' own names; values are held as the program uses them (`Fragmentos`
// in bytes, `CalidadVocesSonavel` in kbit/s).
//
// Loading validates: an integer outside its range takes its default. The
// record knows nothing of dialogs; writes are made by whoever changes a copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class IniFile;
}

namespace app {

inline constexpr const char* kVarios = "Varios";
inline constexpr const char* kDetallesDeCopia = "Detalles de copia";

// MP3 bit rate (kbit/s) of the stored choice 1..5; any other choice gives 32.
int KbpsForChoice(int choice);

struct Ajustes {
  // Section "Varios".
  int SonDef = 1;             // 1..10, wave form of the generated cue tones
  int SonBuscarArchivos = 5;  // 1..10, wave form of the file-search tone
  bool MenuPrincipal = false;
  int MostrarOrigen = 1;      // 0 "Sí", 1 "Sólo para leer", 2 "No mostrar"
  int MostrarDestino = 1;
  bool MostrarTiposCopia = true;
  bool NombresCortosOrDest = false;
  bool CFSEnDestino = false;
  bool AbrirEstiloAntiguo = false;
  int Braille = 0;            // 0: 34 cells a line, 1: 42
  int MoverComprimidos = 1;   // 1 "Carpeta Origen", 2 "Biblioteca DAISY"
  std::string SonAfirm;       // sound file in accesori/sonidos; empty: the tone
  std::string SonNeg;
  std::string SonFinCopia;
  int fSonDefAfirm = 880;     // 110..4000 Hz
  int fSonDefNeg = 440;
  int VolSonDef = 4;          // 1..5
  bool ElimArchOrigen = false;
  int IniciarEnDaisyInstantaneo = 0;
  int UltLibDaisy = 0;
  std::string UltCatalogoUsado;
  int UltDescBDOnce = 0;
  std::string UsuarioBDONCE;
  std::string DescargasBDONCE;
  std::string CatalogoDaisyBDONCE;
  int CalGrabCrearDaisy = 0;
  int NumUltRepSon = -1;
  int PosUltRepSon = -1;

  // Section "Detalles de copia".
  std::string OrigenFijo;
  std::string DestinoFijo;
  std::string Vox;            // key `VOX` (`Vox` is the same entry)
  int ModoBuscarOrigen = 0;   // 0..2
  bool OrigenDesdeOrigen = false;
  bool DestinoDesdeDestino = false;
  int DescargasIEEnOrigen = 2;  // 0..2
  bool SubcarpetaEnDestino = false;
  bool ConfirmarEliminacionAlCopiar = false;
  int CalidadVocesSonavel = 32;  // kbit/s; stored as the choice 1..5
  int ReducirMP3 = 0;            // 0..2
  uint8_t CalidadReduccion = 0;  // 0..1
  int Fragmentos = 20 * 1024;    // bytes; stored in KBytes 8..128
  int UsarExcepPro = 0;          // 0..2
  int NNumNombreMP3 = 8;         // 3..8
  bool TextoEnNombreMP3 = false;
  bool CortarClipsDaisy = false;  // DAISY export: one track per heading, cut to the clips
  int NivelPistasDaisy = 1;       // 1..6: headings at this level or above start a track

  // The voice settings of text-to-speech (`VozPorDefecto`, `Muestreo` ...)
  // join this record with the voice preparation.
};

// One key to write back, its value already in the file's form.
struct SettingWrite {
  const char* section;
  const char* key;
  std::string value;
};

// Opens the settings file at `ini_path`, makes the writes in order and
// releases it. False when any write was refused or the file could not be
// replaced (the file then holds none of them).
bool WriteSettings(const std::string& ini_path, const std::vector<SettingWrite>& writes);

// The speech library the converter uses when none is set.
std::string DefaultVoxPath(const std::string& program_folder);

// Reads every key, validating as it goes; a missing file or key gives the
// default. `program_folder` (with its trailing "/") makes the `VOX` default.
Ajustes LoadSettings(const platform::IniFile& ini, const std::string& program_folder);

}  // namespace app
