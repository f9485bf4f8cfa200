// Backquote annotations: a backquote, a lower-case code and a number ("`vs80",
// "`espr1", "`v2"). The engine applies them itself; none may reach the voice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engines {

struct Annotation {
  std::string code;       // lower-case letters after the backquote
  int64_t value = 0;      // read like C's "%i": decimal, 0x hexadecimal, 0 octal
  bool has_value = false;
};

// Reads the annotation that starts at text[0] (a backquote) and answers how
// many bytes it spans: the backquote, the code letters and the number.
size_t ReadAnnotation(std::string_view text, Annotation& out);

// Every annotation of an annotation text ("`v1 `ts0 `da1"); other words are
// skipped.
std::vector<Annotation> ParseAnnotationText(std::string_view text);

}  // namespace engines
