// Books downloaded into the documents folder: the watch for new ZIP files,
// and the rescue that brings them (or the other default folders' files)
// into an empty default origin folder, the instant-reading library or the
// catalogue folder.
//
// The rescue asks, for each archive not answered before, whether to move it
// where it is used; "No" is remembered under the archive's full path in the
// settings file until the documents folder holds no ZIP. A "Yes" copies the
// archive (a failed copy leaves the target's file of that name as it was)
// and deletes it from the documents folder once the copy stands.
//
// What it does not know: the window. The caller stops and restarts the
// device watch around it, and unpacks or rebuilds lists in `tras_copia`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/core/dialogs.h"
#include "app/startup/program_layout.h"

namespace app {

inline constexpr char kSeccionRescate[] = "Detalles de copia.Resc_Arch";
inline constexpr char kPreguntaCatalogo[] = "¿Desea que ORBALINE utilice este catálogo?";

// The watch over the documents folder's "*.zip" files (any letter case).
class ArchivosNuevos {
 public:
  // Remembers the archives there now.
  void HacerLista(const std::string& carpeta);
  // Lists again: true when archives not known before appeared (then known).
  bool Buscar();
  const std::vector<std::string>& Nuevos() const { return nuevos_; }

 private:
  std::string carpeta_;
  std::vector<std::string> conocidos_;
  std::vector<std::string> nuevos_;
};

// A catalogue archive: its file name holds "catalogo" or begins with
// "catdai" (any letter case). The folders above it play no part.
bool EsCatalogo(const std::string& ruta);

enum class DestinoRescate { kOrigen, kBiblioteca, kCatalogo };

struct EntornoRescate {
  Dialogs* dialogs = nullptr;
  std::string ruta_ajustes;
  UserFolders folders;
  std::string catalogo;  // accesori/catalogo
  bool subcarpeta_en_destino = false;
  int mover_comprimidos = 1;  // 1 the origin, 2 the instant-reading library
  // Moves every file of folder `desde` into folder `hacia`.
  std::function<void(const std::string& desde, const std::string& hacia)> mover;
  // After an archive was copied to `copia`.
  std::function<void(const std::string& copia, DestinoRescate destino)> tras_copia;
};

struct CamposRescate {
  std::string origen;
  bool solo_lectura = false;       // origin and destination fields both read-only
  bool daisy_instantaneo = false;  // the instant field is focused, or the program starts there
};

enum class ResultadoRescate { kNada, kRellenado, kOfrecido };

ResultadoRescate RescatarComprimidos(const EntornoRescate& entorno, const CamposRescate& campos);

}  // namespace app
