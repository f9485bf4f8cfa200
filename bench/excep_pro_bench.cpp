// The pronunciation exceptions over one text, for excep_pro_vs_sed.sh:
//   excep_pro_bench <exceptions file> <text> <work folder>
// The changed text is written into the work folder under its own name.
#include <cstdio>
#include <stdexcept>

#include "audio/excep_pro.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: excep_pro_bench <exceptions> <text> <work folder>\n");
    return 2;
  }
  try {
    audio::ExcepPro({argv[2]}, argv[1], argv[3]);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
