// The entry names of a ZIP or RAR archive, read from its headers in this
// process, before any program unpacks it: the unpack refuses an archive
// whose entries would leave their folder or are links or devices.
//
// ZIP: the central directory (libzip). RAR: the block headers of RAR 1.5-4
// (the Unicode form of a name decoded too, as unpackers prefer it) and of
// RAR 5. Archive headers are outside data: every size is checked against
// what is left, and an archive whose headers cannot all be read (damaged,
// truncated, headers encrypted, another format) answers false.
//
// What it does not know: what the entries hold; nothing is unpacked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct EntradaArchivo {
  std::string nombre;     // as stored: UTF-8 (RAR 5, Unicode RAR names) or the archive's bytes
  bool especial = false;  // a link, device, pipe or socket
};

// Reads up to `n` bytes at `posicion` into `destino`; answers how many.
using LeerEn = std::function<size_t(uint64_t posicion, char* destino, size_t n)>;

bool EntradasRar(const LeerEn& leer, std::vector<EntradaArchivo>& entradas);
bool EntradasRar(std::string_view bytes, std::vector<EntradaArchivo>& entradas);
bool EntradasZip(std::string_view bytes, std::vector<EntradaArchivo>& entradas);

// The archive at `ruta`, by its extension (".zip" or ".rar", any case).
bool EntradasDeArchivo(const std::string& ruta, std::vector<EntradaArchivo>& entradas);

}  // namespace app
