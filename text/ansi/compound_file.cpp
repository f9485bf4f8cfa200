/*
 * Reads an OLE compound file held in memory and extracts one named stream. Open must succeed
 * before Stream is called: it checks the signature and sector sizes, gathers the FAT from the
 * header and the DIFAT chain, then loads the directory, the root entry's mini stream and the mini
 * FAT. Stream scans the directory for a stream entry with the given UTF-16 name and follows either
 * the FAT chain or the mini FAT chain, depending on the stream's size against the cutoff. Every
 * chain walk is bounded by the file's sector count.
 */
#include "text/ansi/compound_file.h"

#include <cstdint>
#include <vector>

namespace text::ansi {
namespace {

// Numbers at or above kEndOfChain - 4 are markers, never sector numbers; the code rejects that
// whole range.
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr size_t kHeaderSize = 512;
constexpr size_t kEntrySize = 128;

// Reads little-endian; a read past the end gives kFreeSector, so a truncated field looks like no
// sector rather than a number.
uint32_t U32(std::string_view s, size_t at) {
  if (at + 4 > s.size()) return kFreeSector;
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

uint16_t U16(std::string_view s, size_t at) {
  if (at + 2 > s.size()) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

class CompoundFile {
 public:
  explicit CompoundFile(std::string_view file) : file_(file) {}

  // A shift of 7..16 gives sectors of 128 to 65536 bytes; for example, shift 9 and mini shift 6
  // give 512-byte sectors and 64-byte mini sectors.
  bool Open() {
    if (file_.size() < kHeaderSize || file_.substr(0, 8) != "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") return false;
    const uint16_t shift = U16(file_, 0x1E);
    const uint16_t mini_shift = U16(file_, 0x20);
    if (shift < 7 || shift > 16 || mini_shift > shift) return false;
    sector_ = size_t{1} << shift;
    mini_sector_ = size_t{1} << mini_shift;
    // Streams smaller than this cutoff are read from the mini stream.
    mini_cutoff_ = U32(file_, 0x38);
    if (!ReadFat()) return false;
    const auto directory = Chain(U32(file_, 0x30));
    if (!directory) return false;
    directory_ = *directory;
    if (directory_.size() < kEntrySize) return false;
    // The root entry holds the mini stream, where small streams live.
    const auto mini_stream = Chain(U32(directory_, 0x74), U32(directory_, 0x78));
    const auto mini_fat = Chain(U32(file_, 0x3C));
    if (mini_stream) mini_stream_ = *mini_stream;
    if (mini_fat) mini_fat_ = ToNumbers(*mini_fat);
    return true;
  }

  std::optional<std::string> Stream(std::u16string_view name) const {
    for (size_t at = 0; at + kEntrySize <= directory_.size(); at += kEntrySize) {
      const std::string_view entry = std::string_view(directory_).substr(at, kEntrySize);
      if (entry[0x42] != 2) continue;  // not a stream
      const uint16_t name_bytes = U16(entry, 0x40);
      // The stored length counts bytes including a 2-byte terminator: a 12-character name is
      // stored as 26, and (26 - 2) / 2 = 12.
      if (name_bytes < 2 || name_bytes > 64 || static_cast<size_t>(name_bytes - 2) / 2 != name.size()) continue;
      bool same = true;
      for (size_t k = 0; k < name.size() && same; ++k) same = U16(entry, 2 * k) == name[k];
      if (!same) continue;
      const uint32_t first = U32(entry, 0x74);
      const uint32_t size = U32(entry, 0x78);
      if (size < mini_cutoff_) return MiniChain(first, size);
      return Chain(first, size);
    }
    return std::nullopt;
  }

 private:
  static std::vector<uint32_t> ToNumbers(std::string_view bytes) {
    std::vector<uint32_t> numbers(bytes.size() / 4);
    for (size_t k = 0; k < numbers.size(); ++k) numbers[k] = U32(bytes, 4 * k);
    return numbers;
  }

  std::optional<std::string_view> Sector(uint32_t number) const {
    // Sector N follows the 512-byte header: with 512-byte sectors, sector 3 starts at 512 + 3*512
    // = 2048.
    const size_t at = kHeaderSize + static_cast<size_t>(number) * sector_;
    if (number >= kEndOfChain - 4 || at >= file_.size()) return std::nullopt;
    return file_.substr(at, sector_);  // a last sector cut short is read as far as it goes
  }

  bool ReadFat() {
    std::vector<uint32_t> fat_sectors;
    // The header lists up to 109 FAT sector numbers from offset 0x4C; marker values are skipped.
    for (size_t k = 0; k < 109; ++k) {
      const uint32_t n = U32(file_, 0x4C + 4 * k);
      if (n < kEndOfChain - 4) fat_sectors.push_back(n);
    }
    // More FAT sectors are listed in a chain of DIFAT sectors.
    uint32_t difat = U32(file_, 0x44);
    // The guard caps the loop at the number of sectors the file can hold, so a DIFAT chain that
    // loops back still ends.
    for (size_t guard = 0; difat < kEndOfChain - 4 && guard < file_.size() / sector_ + 1; ++guard) {
      const auto sector = Sector(difat);
      if (!sector) return false;
      // The last 4 bytes of each DIFAT sector name the next DIFAT sector, and the rest are FAT
      // sector numbers: 127 of them in a 512-byte sector.
      const size_t per = sector_ / 4 - 1;
      for (size_t k = 0; k < per; ++k) {
        const uint32_t n = U32(*sector, 4 * k);
        if (n < kEndOfChain - 4) fat_sectors.push_back(n);
      }
      difat = U32(*sector, 4 * per);
    }
    // More FAT sectors than the file can hold marks the header as broken.
    if (fat_sectors.empty() || fat_sectors.size() > file_.size() / sector_ + 1) return false;
    std::string bytes;
    for (uint32_t n : fat_sectors) {
      const auto sector = Sector(n);
      if (!sector) return false;
      bytes += *sector;
    }
    fat_ = ToNumbers(bytes);
    return true;
  }

  // The sectors of a chain, at most `size` bytes (all of it when size is 0xFFFFFFFF).
  std::optional<std::string> Chain(uint32_t first, uint32_t size = kFreeSector) const {
    std::string out;
    uint32_t n = first;
    // n must index fat_ and count may not exceed the file's sector count, so a cyclic or
    // out-of-range chain fails instead of looping.
    for (size_t count = 0; n != kEndOfChain; ++count) {
      if (n >= fat_.size() || count > file_.size() / sector_) return std::nullopt;
      const auto sector = Sector(n);
      if (!sector) return std::nullopt;
      out += *sector;
      // Stops as soon as enough bytes are read, so the FAT entry after the last needed sector is
      // never consulted.
      if (size != kFreeSector && out.size() >= size) break;
      n = fat_[n];
    }
    if (size != kFreeSector) {
      // A chain shorter than the declared size fails; a longer one is trimmed to the size.
      if (out.size() < size) return std::nullopt;
      out.resize(size);
    }
    return out;
  }

  std::optional<std::string> MiniChain(uint32_t first, uint32_t size) const {
    std::string out;
    uint32_t n = first;
    // Loops until `size` bytes are gathered; a size of 0 returns an empty string without touching
    // the mini FAT.
    for (size_t count = 0; out.size() < size; ++count) {
      if (n >= mini_fat_.size() || count > mini_stream_.size() / mini_sector_) return std::nullopt;
      const size_t at = static_cast<size_t>(n) * mini_sector_;
      // A mini sector must lie wholly inside the mini stream.
      if (at + mini_sector_ > mini_stream_.size()) return std::nullopt;
      out.append(mini_stream_, at, mini_sector_);
      n = mini_fat_[n];
    }
    out.resize(size);
    return out;
  }

  // A view only: the caller's buffer must outlive this object.
  std::string_view file_;
  size_t sector_ = 512;
  size_t mini_sector_ = 64;
  uint32_t mini_cutoff_ = 4096;
  std::vector<uint32_t> fat_;
  std::vector<uint32_t> mini_fat_;
  std::string directory_;
  std::string mini_stream_;
};

}  // namespace

std::optional<std::string> LeerFlujoCompuesto(std::string_view file, std::u16string_view name) {
  CompoundFile compound(file);
  if (!compound.Open()) return std::nullopt;
  return compound.Stream(name);
}

}  // namespace text::ansi
