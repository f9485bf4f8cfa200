// The causes of failed file operations in the reader's words: Spanish words
// of our own for the common ones, the system's text for the rest.
#pragma once

#include <string>

namespace app {

// The cause of a failure with system error code `error` ("no queda espacio
// en el disco"), starting in lower case, without a final period.
std::string FileErrorCause(int error);

}  // namespace app
