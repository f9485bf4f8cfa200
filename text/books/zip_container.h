// Read-only access to the entries of a ZIP container held in memory, with
// the limits outside data needs: an entry larger than kMaxEntryBytes, or
// expanding more than kMaxRatio times its packed size, is refused, and so is
// an encrypted one. Entries are only ever read by name into memory: nothing
// is written, so a name with ".." or a leading '/' can open nothing outside.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct zip;

namespace text::books {

inline constexpr uint64_t kMaxEntryBytes = 200ull * 1024 * 1024;
inline constexpr uint64_t kMaxRatio = 100;

// True when `bytes` starts as a ZIP container does ("PK\3\4").
bool PareceZip(std::string_view bytes);

class ZipContainer {
 public:
  // `bytes` must outlive the container; it is not copied.
  explicit ZipContainer(std::string_view bytes);
  ~ZipContainer();
  ZipContainer(const ZipContainer&) = delete;
  ZipContainer& operator=(const ZipContainer&) = delete;

  bool Abierto() const { return zip_ != nullptr; }
  bool Tiene(const std::string& nombre) const;
  // The entry's bytes; false, with `error` set, when it is missing, too
  // large, encrypted or damaged.
  bool Leer(const std::string& nombre, std::string& datos, std::string& error) const;

 private:
  zip* zip_ = nullptr;
};

// `href` (percent-encoded, maybe with a "#fragment") taken relative to the
// folder of entry `base`; empty when it leaves the container's root, is
// absolute or names another scheme.
std::string ResolverEntrada(const std::string& base, const std::string& href);

}  // namespace text::books
