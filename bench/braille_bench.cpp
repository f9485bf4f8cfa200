// One file through the Braille writer or reader, for braille_vs_louis.sh:
//   braille_bench forward <text> <out>   Windows-1252 text to Braille code (34 cells)
//   braille_bench back <braille> <out>   Braille code to Windows-1252 text
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "text/ansi/braille_a_ansi.h"
#include "text/braille/codigo_braille.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: braille_bench forward|back <in> <out>\n");
    return 2;
  }
  const std::string mode = argv[1];
  std::ifstream in(argv[2], std::ios::binary);
  const std::string input((std::istreambuf_iterator<char>(in)), {});
  std::string output;
  if (mode == "forward") {
    output = text::braille::CodigoBraille(input, 34, 28).value_or("");
  } else if (mode == "back") {
    output = text::ansi::BrailleAANSI(input);
  } else {
    return 2;
  }
  std::ofstream(argv[3], std::ios::binary) << output;
  return 0;
}
