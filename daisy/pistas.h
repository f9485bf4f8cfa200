// The tracks of a clip-exact export: the book's clips in reading order,
// split where a heading of level `nivel` or above (1..nivel) begins. Audio
// before the first such heading is track 0, titled with the book's title;
// every heading's track is titled with its text (blanks normalised) and
// numbered from 1. Empty clips (an end at or before the begin) are left
// out; a clip heard twice in the book (a note read inline and again in its
// section) is in both places.
#pragma once

#include <string>
#include <vector>

#include "daisy/book3.h"

namespace daisy {

struct Pista {
  int numero = 0;
  std::string titulo;
  std::vector<ClipDaisy> clips;
};

std::vector<Pista> PlanPistas(const std::vector<ClipDaisy>& clips, int nivel, const std::string& titulo_libro);

}  // namespace daisy
