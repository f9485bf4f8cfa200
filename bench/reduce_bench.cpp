// The size reduction over texts, for reduce_vs_fmt.sh:
//   reduce_bench <text>...
// Each text is reduced in place (its ".txt" result replaces it).
#include <cstdio>
#include <stdexcept>

#include "text/reduce/red_tam_txt_ansi.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: reduce_bench <text>...\n");
    return 2;
  }
  try {
    for (int i = 1; i < argc; ++i) text::RedTamTxtAnsi(argv[i]);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
