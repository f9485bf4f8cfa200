/*
 * Maps a POSIX error code to a short Spanish cause for the reader, grouping codes that mean the
 * same to them and falling back to the number and the system's text.
 */
#include "app/files/error_text.h"

#include <cerrno>
#include <cstring>

namespace app {

std::string FileErrorCause(int error) {
  switch (error) {
    // Quota and file-size limits read as a full disk too.
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return "no queda espacio en el disco";
    case EROFS:
      return "el disco es de solo lectura";
    case EACCES:
    case EPERM:
      return "acceso denegado";
    case ENOENT:
      return "no se encuentra el archivo o la carpeta";
    case EEXIST:
    case ENOTEMPTY:
      return "ya existe un elemento con ese nombre";
    case ENOTDIR:
      return "en el destino hay un archivo con el nombre de la carpeta";
    case EISDIR:
      return "en el destino hay una carpeta con el nombre del archivo";
    case ENAMETOOLONG:
      return "el nombre es demasiado largo";
    case EBUSY:
    case ETXTBSY:
      return "el archivo está en uso";
    case EIO:
      return "error de lectura o escritura en el disco";
    case EXDEV:
      return "no se puede pasar a otra unidad";
    default:
      // Unlisted codes give the number together with the C library's text for it.
      return "error del sistema " + std::to_string(error) + " (" + std::strerror(error) + ")";
  }
}

}  // namespace app
