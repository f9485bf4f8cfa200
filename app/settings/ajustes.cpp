/*
 * Reads the settings file into the Ajustes record and writes groups of keys back to it.
 * LoadSettings starts from the record's member initializers and replaces each value with the one
 * read from the file. Integers that have a range pass through Ranged, so a bad stored value gives
 * its default; strings, booleans and the unranged integers are taken as read. WriteSettings
 * applies every write to one IniFile and commits them with a single Flush, or discards them at the
 * first refusal.
 */
#include "app/settings/ajustes.h"

#include "platform/ini_file.h"

namespace app {
namespace {

// An integer key with a range: a stored value outside it gives `fallback`.
int Ranged(const platform::IniFile& ini, const char* section, const char* key, int default_value,
           int low, int high, int fallback) {
  // Whatever ReadInteger returns, including the default, is range-checked. For example, SonDef=11
  // with range 1..10 gives the fallback 1.
  int value = ini.ReadInteger(section, key, default_value);
  return value < low || value > high ? fallback : value;
}

int Ranged(const platform::IniFile& ini, const char* section, const char* key, int default_value,
           int low, int high) {
  // The usual form: a value out of range gives the same default as a missing key.
  return Ranged(ini, section, key, default_value, low, high, default_value);
}

}  // namespace

// Maps the stored choice to kbit/s: 3 gives 64. A choice of 1, 0, 6 or a negative number gives 32.
int KbpsForChoice(int choice) {
  switch (choice) {
    case 2: return 48;
    case 3: return 64;
    case 4: return 96;
    case 5: return 128;
    default: return 32;
  }
}

bool WriteSettings(const std::string& ini_path, const std::vector<SettingWrite>& writes) {
  platform::IniFile ini(ini_path);
  for (const SettingWrite& w : writes) {
    if (!ini.WriteString(w.section, w.key, w.value)) {
      // Stops at the first refused write. The later writes are never tried, and the pending ones
      // are discarded.
      ini.Discard();
      return false;
    }
  }
  // Flush returns 0 on success. Any other result, for example when the path is a directory,
  // discards the writes and reports false.
  if (ini.Flush() == 0) return true;
  ini.Discard();
  return false;
}

std::string DefaultVoxPath(const std::string& program_folder) {
  return program_folder + "accesori/Voz_Def/libvox.so";
}

Ajustes LoadSettings(const platform::IniFile& ini, const std::string& program_folder) {
  Ajustes a;
  const char* v = kVarios;
  // Each Ranged call passes the member's initializer as both the default and the fallback. So a
  // missing key and a bad key both leave the fresh record's value.
  a.SonDef = Ranged(ini, v, "SonDef", a.SonDef, 1, 10);
  a.SonBuscarArchivos = Ranged(ini, v, "SonBuscarArchivos", a.SonBuscarArchivos, 1, 10);
  a.MenuPrincipal = ini.ReadBool(v, "MenuPrincipal", a.MenuPrincipal);
  a.MostrarOrigen = Ranged(ini, v, "MostrarOrigen", a.MostrarOrigen, 0, 2);
  a.MostrarDestino = Ranged(ini, v, "MostrarDestino", a.MostrarDestino, 0, 2);
  a.MostrarTiposCopia = ini.ReadBool(v, "MostrarTiposCopia", a.MostrarTiposCopia);
  a.NombresCortosOrDest = ini.ReadBool(v, "NombresCortosOrDest", a.NombresCortosOrDest);
  a.CFSEnDestino = ini.ReadBool(v, "CFSEnDestino", a.CFSEnDestino);
  a.AbrirEstiloAntiguo = ini.ReadBool(v, "AbrirEstiloAntiguo", a.AbrirEstiloAntiguo);
  a.Braille = Ranged(ini, v, "Braille", a.Braille, 0, 1);
  a.MoverComprimidos = Ranged(ini, v, "MoverComprimidos", a.MoverComprimidos, 1, 2);
  a.SonAfirm = ini.ReadString(v, "SonAfirm", "");
  a.SonNeg = ini.ReadString(v, "SonNeg", "");
  a.SonFinCopia = ini.ReadString(v, "SonFinCopia", "");
  a.fSonDefAfirm = Ranged(ini, v, "fSonDefAfirm", a.fSonDefAfirm, 110, 4000);
  a.fSonDefNeg = Ranged(ini, v, "fSonDefNeg", a.fSonDefNeg, 110, 4000);
  a.VolSonDef = Ranged(ini, v, "VolSonDef", a.VolSonDef, 1, 5);
  a.ElimArchOrigen = ini.ReadBool(v, "ElimArchOrigen", a.ElimArchOrigen);
  // These keys have no range check, so any integer stored is kept.
  a.IniciarEnDaisyInstantaneo = ini.ReadInteger(v, "IniciarEnDaisyInstantaneo", 0);
  a.UltLibDaisy = ini.ReadInteger(v, "UltLibDaisy", 0);
  a.UltCatalogoUsado = ini.ReadString(v, "UltCatalogoUsado", "");
  a.UltDescBDOnce = ini.ReadInteger(v, "UltDescBDOnce", 0);
  a.UsuarioBDONCE = ini.ReadString(v, "UsuarioBDONCE", "");
  a.DescargasBDONCE = ini.ReadString(v, "DescargasBDONCE", "");
  a.CatalogoDaisyBDONCE = ini.ReadString(v, "CatalogoDaisyBDONCE", "");
  a.CalGrabCrearDaisy = ini.ReadInteger(v, "CalGrabCrearDaisy", 0);
  a.NumUltRepSon = ini.ReadInteger(v, "NumUltRepSon", -1);
  a.PosUltRepSon = ini.ReadInteger(v, "PosUltRepSon", -1);

  const char* d = kDetallesDeCopia;
  a.OrigenFijo = ini.ReadString(d, "OrigenFijo", "");
  a.DestinoFijo = ini.ReadString(d, "DestinoFijo", "");
  // The VOX default depends on program_folder, so it is built here and not in the record's
  // initializer.
  a.Vox = ini.ReadString(d, "VOX", DefaultVoxPath(program_folder));
  a.ModoBuscarOrigen = Ranged(ini, d, "ModoBuscarOrigen", a.ModoBuscarOrigen, 0, 2);
  a.OrigenDesdeOrigen = ini.ReadBool(d, "OrigenDesdeOrigen", a.OrigenDesdeOrigen);
  a.DestinoDesdeDestino = ini.ReadBool(d, "DestinoDesdeDestino", a.DestinoDesdeDestino);
  a.DescargasIEEnOrigen = Ranged(ini, d, "DescargasIEEnOrigen", a.DescargasIEEnOrigen, 0, 2);
  a.SubcarpetaEnDestino = ini.ReadBool(d, "SubcarpetaEnDestino", a.SubcarpetaEnDestino);
  a.ConfirmarEliminacionAlCopiar =
      ini.ReadBool(d, "ConfirmarEliminacionAlCopiar", a.ConfirmarEliminacionAlCopiar);
  // Stored as a choice 1..5 and held as kbit/s. There is no range check because KbpsForChoice maps
  // any other choice to 32.
  a.CalidadVocesSonavel = KbpsForChoice(ini.ReadInteger(d, "CalidadVocesSonavel", 1));
  a.ReducirMP3 = Ranged(ini, d, "ReducirMP3", a.ReducirMP3, 0, 2);
  // Checked before it is narrowed to a byte, so 256 is out of range, not 0.
  a.CalidadReduccion = static_cast<uint8_t>(Ranged(ini, d, "CalidadReduccion", 0, 0, 1, 1));
  // The default 0 lies outside 8..128, so a missing key also falls back to 20. KBytes then become
  // bytes: 20 gives 20480, and 128 gives 131072.
  a.Fragmentos = Ranged(ini, d, "Fragmentos", 0, 8, 128, 20) * 1024;
  a.UsarExcepPro = Ranged(ini, d, "UsarExcepPro", a.UsarExcepPro, 0, 2);
  a.NNumNombreMP3 = Ranged(ini, d, "NNumNombreMP3", a.NNumNombreMP3, 3, 8);
  a.TextoEnNombreMP3 = ini.ReadBool(d, "TextoEnNombreMP3", a.TextoEnNombreMP3);
  a.CortarClipsDaisy = ini.ReadBool(d, "CortarClipsDaisy", a.CortarClipsDaisy);
  a.NivelPistasDaisy = Ranged(ini, d, "NivelPistasDaisy", a.NivelPistasDaisy, 1, 6);
  return a;
}

}  // namespace app
