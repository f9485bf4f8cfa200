/*
 * Splits the clips into tracks in one pass: a clip whose level lies in 1..nivel opens the next
 * numbered track, clips before the first such heading open track 0, and each kept clip is added to
 * the last open track.
 */
#include "daisy/pistas.h"

#include "daisy/xml_text.h"

namespace daisy {

std::vector<Pista> PlanPistas(const std::vector<ClipDaisy>& clips, int nivel, const std::string& titulo_libro) {
  std::vector<Pista> pistas;
  int numero = 0;
  for (const ClipDaisy& clip : clips) {
    const bool starts = clip.level >= 1 && clip.level <= nivel;
    if (starts) {
      pistas.push_back({++numero, DisplayValue(clip.heading), {}});
    } else if (pistas.empty()) {
      pistas.push_back({0, titulo_libro, {}});
    }
    // A negative end (an open end) is kept; the heading's track is opened even when its own clip
    // is dropped as empty.
    if (clip.end_us >= 0 && clip.end_us <= clip.begin_us) continue;
    pistas.back().clips.push_back(clip);
  }
  // A track 0 opened only by empty clips is removed.
  std::erase_if(pistas, [](const Pista& p) { return p.numero == 0 && p.clips.empty(); });
  return pistas;
}

}  // namespace daisy
