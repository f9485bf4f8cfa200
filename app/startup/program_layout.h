// Where ORBALINE's own files and the reader's default folders are. The
// program folder's names are found without regard to letter case (a copy
// brought over from another system may spell "Accesori" or "TEMP"); a name
// not there yet keeps the spelling given here, which is the one created.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// `relative` below `base`, each of its components spelled as the existing
// entry that matches it without regard to case; from the first component
// that does not exist on, as written.
std::string ResolvePathCase(const std::string& base, std::string_view relative);

// Folders are given without a trailing "/", except `folder` itself.
struct ProgramLayout {
  std::string folder;  // the program folder, with its trailing "/"
  std::string catalogo;
  std::string sonidos;
  std::string otros_exe;
  std::string vorandel;   // the converter program
  std::string lame_enc;   // its encoder library
  std::string own_vox;    // the speech library shipped with the program
  std::string temp;
  std::string prb_red;    // MP3 reduction trial
  std::string tmp3_temp;  // text-to-speech work
  std::string group_file;  // book groups, removed at every start

  static ProgramLayout For(const std::string& program_folder);

  // The three working folders.
  std::vector<std::string> WorkingFolders() const { return {temp, prb_red, tmp3_temp}; }
  // The converter and its encoder library are both there (the voice lines
  // of the conversion list depend on it).
  bool ConverterPresent() const;
};

inline constexpr const char* kCarpetaMisLibros = "Mis libros para ORBALINE";

// The reader's folders under the documents folder.
struct UserFolders {
  std::string documents;
  std::string mis_libros;
  std::string libros_daisy;      // "Libros Daisy (Origen)": default DAISY origin
  std::string libros_texto;      // "Libros en texto (Origen)"
  std::string libros_audio;      // "Libros en audio (Destino)": default destination
  std::string leer_daisy;        // "Leer en formato DAISY": the instant reading library

  static UserFolders For(const std::string& documents);
  std::vector<std::string> All() const { return {libros_daisy, libros_texto, libros_audio, leer_daisy}; }
};

}  // namespace app
