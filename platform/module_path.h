// Which loaded file (program or shared library) holds a given address.
#pragma once

#include <string>

namespace platform {

// Absolute path of the loaded file that contains `address` (a function or
// object of that file), or "" when the address belongs to no loaded file.
std::string ModulePathOf(const void* address);

// Base address at which that file is mapped: the module's handle in trace
// lines. nullptr when the address belongs to no loaded file.
const void* ModuleBaseOf(const void* address);

}  // namespace platform
