// The INI store of the program's settings files (orbaline.ini, the reading
// history, archive answers, reading index and catalogue files), with the
// rules of the classic profile functions:
//  - section lines "[name]" and key lines "key=value"; section and key names
//    are matched without regard to letter case, and the first of several
//    equal names wins;
//  - values are trimmed of blanks on reading, quotes are kept;
//  - every other line (comments, blank lines, junk, lines that are not
//    valid UTF-8, hold a lone CR or NUL, or are longer than
//    kMaxIniLineBytes) is never a section or key and is kept as it was;
//  - integers are decimal, booleans 1 and 0; the file is UTF-8 and is
//    created on the first write.
// IniText is the content in memory and knows nothing of files; IniFile is
// the accessor a caller opens around a group of reads and writes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

// Longer lines are kept but never read as a section or key, so an endless
// line in a damaged file costs one pass and yields defaults.
constexpr size_t kMaxIniLineBytes = 64 * 1024;

// A section name, key or value that would not read back as written: a line
// break or NUL anywhere; a section holding "]"; a key holding "=", starting
// with "[" or ";", or blank. Such writes are refused.
bool IsWritableSection(std::string_view section);
bool IsWritableKey(std::string_view key);
bool IsWritableValue(std::string_view value);

class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string_view bytes);

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Names as spelled in the file, each once (the first spelling), in file order.
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // The first matching key of the first matching section takes the value;
  // a new key goes after the last key of that section, a new section at the
  // end. False (and nothing changed) when a name or value is not writable.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // Removes every line "key=..." of the first matching section.
  void EraseKey(std::string_view section, std::string_view key);
  // Removes every section of that name with all its lines.
  void EraseSection(std::string_view section);

  // The content: lines read keep their own line ends, lines written take the
  // style of the file's first line (CR LF or LF); the last line gets a line end.
  std::string Bytes() const;

 private:
  enum class Kind { kOther, kSection, kKey };
  struct Line {
    std::string raw;    // as in the file, with its CR if it had one
    Kind kind = Kind::kOther;
    std::string name;   // the section or key name, trimmed
    std::string value;  // for a key: the value, trimmed
    std::string fold;   // `name` folded for matching
  };
  static Line Classify(std::string raw);  // raw: the line without its "\n"
  Line NewLine(std::string text) const;     // a line written by us
  // Index of the first section line matching, or npos.
  size_t FindSection(const std::string& folded) const;
  // Index past the last line of the section starting at `start`.
  size_t SectionEnd(size_t start) const;

  std::vector<Line> lines_;
  std::string bom_;
  bool crlf_ = false;
};

// The accessor. Reads see the file as it stands now plus this accessor's own
// writes; writes are held and applied at Flush() (or release) to the file as
// it then stands (re-read, apply, replace atomically), so two accessors open
// at once keep each other's writes.
class IniFile {
 public:
  explicit IniFile(std::string path);
  ~IniFile();  // flushes; a failure there is silent: call Flush() to know
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  // The whole value parsed as a decimal integer; anything else gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int default_value) const;
  // Any non-zero integer is true.
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;  // its keys

  // False when refused (see IsWritable*); the file then gets nothing.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);
  void EraseKey(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);

  // Applies the held writes now. Answers 0 (also when nothing was held), else
  // the system's error code; the file is then as it was and the writes stay
  // held for a later attempt.
  int Flush();
  // Drops the held writes; reads see the file as it stands.
  void Discard();

 private:
  struct Op {
    enum Type { kSet, kEraseKey, kEraseSection } type;
    std::string section, key, value;
  };
  struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtime_ns = 0;
    bool operator==(const Stamp&) const = default;
  };
  static void Apply(const Op& op, IniText& text);
  Stamp StampNow() const;
  // The file's content plus the held writes, re-read when the file changed.
  const IniText& View() const;
  bool Hold(Op op);

  std::string path_;
  std::vector<Op> ops_;
  mutable IniText view_;
  mutable Stamp stamp_;
  mutable bool loaded_ = false;
};

}  // namespace platform
