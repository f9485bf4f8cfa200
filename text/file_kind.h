// Judges what a book file holds by its content, never by its name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Kinds: "smi" (SMIL of a DAISY book), "htm", "rtf", "pdf", "doc" (Word
// binary), "bin" (not text), "bra" (Braille code), "asc" (DOS text), or empty
// for Windows ANSI text, nothing recognised, or a missing file.
std::string TipoDeArchivo(const std::string& ruta);

// The judgement gives up once 16384 bytes are read; a line holds at most 256
// bytes, so no file is read further than this.
constexpr size_t kKindSniffBytes = 16384 + 256 + 1;

// The same judgement over a file's content in memory. Only the first
// kKindSniffBytes bytes can matter.
std::string KindOfContent(std::string_view contenido);

// True when `texto` is valid UTF-8 and holds at least one multi-byte
// sequence, so reading it as Windows-1252 or DOS text would garble it. A
// sequence cut short by the end of `texto` counts as valid (the text may be a
// file's head). Such a text is never judged "asc".
bool EsUtf8Multibyte(std::string_view texto);

}  // namespace text
