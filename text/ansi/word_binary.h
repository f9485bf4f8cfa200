// The main text of a Word binary document (Word 97 and later, or Word 6/95
// saved in full), read through the document's own structure: the compound
// file, the file information block and the piece table. Knows nothing of
// files; the caller falls back on a plainer reading when this gives nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text::ansi {

// The body text in Windows-1252 (other characters as Utf8AAnsi writes
// them), with Word's own marks kept for the clean-up: CR ends a paragraph,
// 0x07 a table cell, 0x13/0x14/0x15 open, separate and close a field. Line
// and page breaks become CR. Nothing when `documento` is not a readable Word
// document (not a compound file, encrypted, damaged).
std::optional<std::string> TextoDeWordBinario(std::string_view documento);

}  // namespace text::ansi
