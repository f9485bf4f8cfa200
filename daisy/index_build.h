// Building a book's reading index from its NCC and SMIL files, once, in one
// pass over the NCC and one over each SMIL file.
//
// - .cad: the SMIL files the NCC names that exist in the book, first
//   reference first; each SMIL's heading level (the h1..h6 element its first
//   reference sits in, else 0) goes on its first clip in .end.
// - A clip is an audio element whose file exists in the book; its start is
//   the clip-begin clock value (clock.h; none means 0). Clips of missing
//   audio files are left out of every list, so the lists stay aligned.
// - Pages: each page-normal entry of the NCC (in order, numbered 1, 2, ...)
//   links to an id in a SMIL file; the page begins at the first clip at or
//   after the par, text or audio element of that id.
// - Headings text: each level present once, as blank, digit, blank.
//
// Knows nothing of files other than through the BookFolder, nothing of
// sound: the rising progress tone is a callback.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "daisy/index_lists.h"

namespace daisy {

class BookFolder;

// Called before SMIL file 0, 200, 400, ... with the tone's frequency (Hz).
using ToneCallback = std::function<void(double hz)>;

struct BuiltIndex {
  IndexLists lists;
  std::string title;     // UTF-8; empty when the NCC has none
  std::string headings;  // e.g. " 1  2  3 "
  // Set when a SMIL file could not be read during the pass: the message to
  // show ("Archivo [x] no existe en el libro "title".") and the lists are empty.
  std::string message;
};

// "Archivo [" + smil + "] no existe en el libro \"" + title + "\"."
std::string MensajeSmilAusente(const std::string& smil, const std::string& title);

// Builds the index of the NCC `ncc_bytes` of the book in `book`.
BuiltIndex BuildIndex(std::string_view ncc_bytes, BookFolder& book, const ToneCallback& tone);

}  // namespace daisy
