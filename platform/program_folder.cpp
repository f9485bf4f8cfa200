#include "platform/program_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/paths.h"

namespace platform {
namespace {

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The installed resource tree, <prefix>/share/<app_name>, for an executable
// in <prefix>/bin.
std::filesystem::path InstalledResources(const std::string& executable,
                                         const std::string& app_name) {
  std::filesystem::path prefix = std::filesystem::path(executable).parent_path().parent_path();
  return prefix / "share" / app_name;
}

// An installed copy has its resource tree beside its bin folder. Its folder
// is never the program folder, even where it is writable (root runs an
// installed program too, and the permission bits do not stop root).
bool IsInstalledCopy(const std::string& executable, const std::string& app_name) {
  std::error_code ec;
  return std::filesystem::is_directory(InstalledResources(executable, app_name), ec);
}

// Copies the installed resource tree into a new per-user folder once.
void FillFromInstall(const std::string& executable, const std::string& app_name,
                     const std::string& target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path source = InstalledResources(executable, app_name);
  if (!fs::is_directory(source, ec)) return;
  fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
}

}  // namespace

std::string ExecutablePath() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "";
  return std::string(buf.data(), n);
}

std::string ProgramFolderFor(const std::string& executable, const std::string& env_override,
                             const std::string& app_name) {
  std::string forced = env_override.empty() ? "" : Env(env_override.c_str());
  if (!forced.empty()) return WithSlash(MakeAbsolute(forced));

  std::string own = DirectoryOf(executable);
  if (!own.empty() && access(own.c_str(), W_OK) == 0 && !IsInstalledCopy(executable, app_name))
    return WithSlash(own);

  std::string data = Env("XDG_DATA_HOME");
  if (data.empty()) data = JoinPath(Env("HOME"), ".local/share");
  std::string folder = WithSlash(JoinPath(data, app_name));
  std::error_code ec;
  if (!IsDirectory(folder)) {
    std::filesystem::create_directories(folder, ec);
    FillFromInstall(executable, app_name, folder);
  }
  return folder;
}

std::string ProgramFolder(const std::string& env_override, const std::string& app_name) {
  return ProgramFolderFor(ExecutablePath(), env_override, app_name);
}

}  // namespace platform
