/*
 * Resolves symbols by name, opening the library at path_ on the first lookup, and builds the
 * loader's two error messages.
 */
#include "converter/dyna_link.h"

namespace converter {

EDLLoadLibError::EDLLoadLibError(const std::string& path, int code)
    : ConverterError("Impossibile caricare la libreria " + path + ", errore codice " +
                     std::to_string(code)) {}

EDLGetProcError::EDLGetProcError(const std::string& name, const std::string& path)
    : ConverterError("Impossibile trovare la funzione " + name + " nella DLL " + path) {}

void* DynaLink::Get(const std::string& name) {
  // Holding the lock across the open check stops concurrent first calls from opening the library
  // twice.
  std::lock_guard lock(mutex_);
  if (!library_.IsOpen() && !library_.Open(path_))
    throw EDLLoadLibError(path_, library_.ErrorCode());
  void* symbol = library_.Symbol(name);
  if (!symbol) throw EDLGetProcError(name, path_);
  return symbol;
}

}  // namespace converter
