// The numbered MP3 files of a destination folder ("00000000.mp3",
// "CAPITULO1 - 00000001.mp3") made consecutive from 0 in their sorted order,
// so that a new job's files continue the sequence.
#pragma once

#include <string>

namespace audio {

// `n` in decimal, padded on the left with "0" to `digitos` characters.
std::string NumeroRelleno(long n, int digitos);

// Walks the files of `carpeta` with a three-letter (or shorter) extension
// in name order, letter case ignored. A name whose part after its first
// " - " (or the whole base name) is exactly `digitos` digits is a numbered
// file: when its number is not the next one it is renamed to the next
// number (title part dropped, extension kept), unless the new name differs
// only in letter case. A rename never replaces an entry of the new name: a
// refused one leaves the file as it is. Answers how many numbered files
// there are.
int RenumerarMp3(const std::string& carpeta, int digitos);

}  // namespace audio
