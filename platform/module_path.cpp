#include "platform/module_path.h"

#include <dlfcn.h>
#include <link.h>

#include "platform/paths.h"
#include "platform/program_folder.h"

namespace platform {

std::string ModulePathOf(const void* address) {
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) return "";
  // The main program has no name of its own in the loader's list.
  if (map == nullptr || map->l_name == nullptr || map->l_name[0] == '\0') return ExecutablePath();
  // A library keeps the name it was loaded by, which may be relative.
  return MakeAbsolute(map->l_name);
}

const void* ModuleBaseOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0) return nullptr;
  return info.dli_fbase;
}

}  // namespace platform
