// The configuration file held in memory, read the way the speech library has
// always read it. The rules are loose, and installed files rely on them:
//  - a section header is a "[" up to the first "]" that ends a line, so text
//    after "]" on the header line makes the header run on to a later line;
//  - a section's block ends at the first empty line; the next section is the
//    first "[" after that, so sections not separated by an empty line are
//    skipped by the enumeration;
//  - a key is any occurrence of its name inside the block ("Voice1" also
//    matches the start of "Voice10"); the value runs from the next "=" to the
//    end of that line, blanks included;
//  - the text ends at the first byte 255.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vox {

class ConfigText {
 public:
  // `contents` are the file's bytes as read; line ends "\r\n" count as "\n".
  explicit ConfigText(std::string_view contents);

  // Section names with their brackets ("[1.0]"), in file order. FirstSection
  // restarts the enumeration.
  std::optional<std::string> FirstSection();
  std::optional<std::string> NextSection();

  // Value of `key` in the section named `section` (without brackets).
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

 private:
  std::optional<std::string> SectionAt(size_t from);
  size_t BlockEnd(size_t from) const;

  std::string text_;  // up to, not including, the end marker
  size_t cursor_ = std::string::npos;  // just past the current section's header
};

}  // namespace vox
