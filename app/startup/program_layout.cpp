/*
 * Builds the program folder's paths, spelling each existing component as it is found on disk
 * regardless of case, and the reader's folders under the documents folder. ProgramLayout::For
 * resolves every path except group_file through ResolvePathCase, while UserFolders::For only joins
 * names.
 */
#include "app/startup/program_layout.h"

#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/program_search.h"

namespace app {

std::string ResolvePathCase(const std::string& base, std::string_view relative) {
  std::string path = base;
  bool existing = true;
  while (!relative.empty()) {
    size_t slash = relative.find('/');
    std::string_view part = relative.substr(0, slash);
    // Empty components, from doubled, leading or trailing slashes, are skipped.
    if (!part.empty()) {
      std::string found = existing ? platform::FindCaseInsensitive(path, part) : "";
      // Once one component is missing, existing stays false and every later component is appended
      // as written, without a lookup. For example, with only /p/ACCESORI on disk,
      // "accesori/Voz_Def/libvox.so" gives /p/ACCESORI/Voz_Def/libvox.so.
      existing = !found.empty();
      path = platform::JoinPath(path, existing ? found : std::string(part));
    }
    if (slash == std::string_view::npos) break;
    relative.remove_prefix(slash + 1);
  }
  return path;
}

ProgramLayout ProgramLayout::For(const std::string& program_folder) {
  ProgramLayout l;
  l.folder = program_folder;
  // An empty name becomes "/". group_file below is built by plain concatenation and relies on this
  // slash.
  if (l.folder.empty() || l.folder.back() != '/') l.folder += '/';
  auto at = [&](std::string_view relative) { return ResolvePathCase(l.folder, relative); };
  l.catalogo = at("accesori/catalogo");
  l.sonidos = at("accesori/sonidos");
  l.otros_exe = at("accesori/OtrosExe");
  l.vorandel = at("accesori/OtrosExe/Vorandel/vorandel");
  l.lame_enc = at("accesori/OtrosExe/Vorandel/liblame_enc.so");
  l.own_vox = at("accesori/Voz_Def/libvox.so");
  l.temp = at("Temp");
  l.prb_red = at("Temp/PrbRed");
  l.tmp3_temp = at("Temp/TMP3Temp");
  l.group_file = l.folder + "orbaline.lld";
  return l;
}

bool ProgramLayout::ConverterPresent() const {
  // The converter must be executable; its library only needs to be a file.
  return platform::IsExecutableFile(vorandel) && platform::IsFile(lame_enc);
}

UserFolders UserFolders::For(const std::string& documents) {
  UserFolders u;
  u.documents = documents;
  u.mis_libros = platform::JoinPath(documents, kCarpetaMisLibros);
  u.libros_daisy = platform::JoinPath(u.mis_libros, "Libros Daisy (Origen)");
  u.libros_texto = platform::JoinPath(u.mis_libros, "Libros en texto (Origen)");
  u.libros_audio = platform::JoinPath(u.mis_libros, "Libros en audio (Destino)");
  u.leer_daisy = platform::JoinPath(u.mis_libros, "Leer en formato DAISY");
  return u;
}

}  // namespace app
