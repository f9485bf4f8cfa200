/*
 * Scans markup for tags without building a tree: ForEachTag jumps from each '<' to the next,
 * passes over comments, declarations and processing instructions, and cuts out each tag's name and
 * the attribute text up to the first unquoted '>' that TagEnd finds. Attribute parses that
 * attribute text only when asked. Every Tag and value is a view into the caller's bytes, valid
 * only while those bytes are.
 */
#include "daisy/tags.h"

#include "daisy/lines.h"

namespace daisy {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
         c == '_' || c == '-' || c == '.';
}

// Index of the ">" closing a tag whose attributes start at `from`, quotes
// honoured; npos when the text ends first.
size_t TagEnd(std::string_view bytes, size_t from) {
  // The open quote character, or 0 outside quotes; a '>' inside quotes, as in title="a>b", does
  // not end the tag.
  char quote = 0;
  for (size_t i = from; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

void ForEachTag(std::string_view bytes, const std::function<void(const Tag&)>& visit) {
  size_t pos = 0;
  while ((pos = bytes.find('<', pos)) != std::string_view::npos) {
    std::string_view rest = bytes.substr(pos);
    if (rest.starts_with("<!--")) {
      // Searching from pos + 4 keeps the opener's own dashes from closing it, so "<!-->" is not
      // taken as a whole comment.
      const size_t end = bytes.find("-->", pos + 4);
      if (end == std::string_view::npos) return;
      pos = end + 3;
      continue;
    }
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
      const size_t end = bytes.find('>', pos + 2);
      if (end == std::string_view::npos) return;
      pos = end + 1;
      continue;
    }
    size_t i = pos + 1;
    Tag tag;
    if (i < bytes.size() && bytes[i] == '/') {
      tag.closing = true;
      ++i;
    }
    const size_t name_start = i;
    while (i < bytes.size() && IsNameChar(bytes[i])) ++i;
    if (i == name_start) {  // a lone "<" in text
      // Resumes just after the '<' (or "</"), so text such as "a < b" yields no tag and the scan
      // goes on.
      pos = name_start;
      continue;
    }
    tag.name = bytes.substr(name_start, i - name_start);
    const size_t end = TagEnd(bytes, i);
    // An unterminated tag (or quote) takes the rest of the text; the scan
    // ends there, so damaged input costs one pass.
    tag.attributes = bytes.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    visit(tag);
    if (end == std::string_view::npos) return;
    pos = end + 1;
  }
}

std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view name) {
  size_t i = 0;
  const size_t n = attributes.size();
  while (i < n) {
    while (i < n && (IsBlank(attributes[i]) || attributes[i] == '/')) ++i;
    const size_t key_start = i;
    while (i < n && !IsBlank(attributes[i]) && attributes[i] != '=' && attributes[i] != '/') ++i;
    const std::string_view key = attributes.substr(key_start, i - key_start);
    while (i < n && IsBlank(attributes[i])) ++i;
    std::optional<std::string_view> value;
    if (i < n && attributes[i] == '=') {
      ++i;
      while (i < n && IsBlank(attributes[i])) ++i;
      if (i < n && (attributes[i] == '"' || attributes[i] == '\'')) {
        const char quote = attributes[i++];
        const size_t end = attributes.find(quote, i);
        const size_t stop = end == std::string_view::npos ? n : end;
        value = attributes.substr(i, stop - i);
        // An unclosed quote takes the rest of the attribute text as the value.
        i = end == std::string_view::npos ? n : end + 1;
      } else {
        const size_t start = i;
        while (i < n && !IsBlank(attributes[i])) ++i;
        value = attributes.substr(start, i - start);
      }
    }
    if (key.empty()) {
      if (i == key_start) ++i;  // a stray "=" or quote: step over it
      continue;
    }
    // The first matching key wins; a key written without "=", like a bare "checked", answers an
    // empty value rather than nothing.
    if (EqualsIgnoringCase(key, name)) return value ? value : std::string_view();
  }
  return std::nullopt;
}

bool IsTag(const Tag& tag, std::string_view name) { return EqualsIgnoringCase(tag.name, name); }

}  // namespace daisy
