// A lenient scanner of the start and end tags of XHTML and SMIL text: what
// the book readers here need of a file is its elements' names and
// attributes, in order. Line ends are blanks to it, so a file reads the same
// whatever its line ends. It validates nothing: damaged markup yields fewer
// or odd tags, never a failure, in one pass over the bytes. Comments,
// declarations and processing instructions are passed over.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace daisy {

struct Tag {
  std::string_view name;        // as written; compare with EqualsIgnoringCase
  bool closing = false;         // "</name>"
  std::string_view attributes;  // the text between the name and ">"
};

// Calls `visit` for every tag of `bytes`, in order.
void ForEachTag(std::string_view bytes, const std::function<void(const Tag&)>& visit);

// The value of the attribute `name` (any letter case) in a tag's attribute
// text, without its quotes ("..." or '...', or none); nothing when absent.
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view name);

// Whether a tag's name is `name`, any letter case.
bool IsTag(const Tag& tag, std::string_view name);

}  // namespace daisy
