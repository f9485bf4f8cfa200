// ListaArchivos: the full paths of every entry matching a mask in a folder
// and, recursively, in its subfolders, with an audible sign of life on long
// searches. The walk runs on a worker thread while the caller waits
// (app/core/background_wait.h).
//
// Attributes work as the Windows searches did: plain files always qualify;
// folders and hidden entries only when the attribute mask asks for them
// (platform/attributes.h numbers), and hidden folders are walked into only
// then. Masks match without regard to case (platform/mask.h). A folder is
// never walked twice and unreadable folders are passed over. Entries come
// folder by folder: a folder's own entries in name order, then its subfolders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/background_wait.h"
#include "audio/cues.h"

namespace app {

// The sign of life: every 4000 entries a tone, one semitone higher each
// time, starting at 170 Hz and starting over once it has reached 4000 Hz.
class SearchTone {
 public:
  static constexpr int kEntriesPerTone = 4000;
  static constexpr double kFirstHz = 170.0;
  static constexpr double kTopHz = 4000.0;
  static constexpr double kSemitone = 1.0594631;

  SearchTone(audio::Cues& cues, int wave_form) : cues_(cues), wave_form_(wave_form) {}
  void EntryVisited();

 private:
  audio::Cues& cues_;
  int wave_form_;
  long visited_ = 0;
  double hz_ = kFirstHz;
};

struct SearchServices {
  // Its tones are played on the worker thread; its volume is lowered to 1
  // for the search and restored afterwards on the caller's thread.
  audio::Cues& cues;
  int wave_form;  // `SonBuscarArchivos`, 1..10
  BackgroundWaiter& waiter;
};

// `path_and_mask` is a folder followed by "/" and a mask ("/libros/*.mp3");
// doubled separators are collapsed. An unreadable or missing folder gives an
// empty list.
std::vector<std::string> ListaArchivos(const SearchServices& services, const std::string& path_and_mask,
                                       uint32_t attributes);

}  // namespace app
