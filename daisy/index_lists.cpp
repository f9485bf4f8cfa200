/*
 * Clears and validates the aligned clip lists of one book's reading index.
 */
#include "daisy/index_lists.h"

#include <algorithm>

namespace daisy {

void IndexLists::Clear() {
  cad.clear();
  sod.clear();
  pfd.clear();
  pad.clear();
  end.clear();
  md.clear();
}

// Every clip list is checked against sod's length. An empty index fails, because an empty pfd has
// no 0 in it.
bool IndexLists::Consistent() const {
  const size_t n = sod.size();
  return pfd.size() == n && end.size() == n && (pad.empty() || pad.size() == n) &&
         std::find(pfd.begin(), pfd.end(), 0) != pfd.end();
}

}  // namespace daisy
