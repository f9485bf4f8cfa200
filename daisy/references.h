// Reading a DAISY book's references, the content of a conversion: which SMIL
// files the NCC names, and which audio files those SMIL files play.
//
// Every ".smil" reference of the NCC counts, in order, and every audio
// element of a SMIL file, whatever the number per line; names are taken
// lower-cased, the fragment after "#" dropped. SMIL names and audio names
// share one seen-set, so a name is taken once in all. A missing SMIL file
// falls back to a file of its base name beside it (".txt", then ".mpg",
// then ".mp3" or ".wav"); an audio name that exists neither as written nor
// with the extension ".mp3" goes to the missing list. Files are looked up
// without regard to case (book_folder.h).
//
// Knows nothing of the window: progress is a caption handed to a callback
// (the name being read), and the normal caption is handed back at the end,
// also after a failure.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace daisy {

class BookFolder;

inline constexpr char kCaptionConvertir[] = "C&onvertir";

// "Error: no puedo abrir [" + path + "] para lectura"
std::string ErrorNoPuedoAbrir(const std::string& path);
inline constexpr char kErrorSinSmil[] = "Error: no he encontrado referencias a archivos SMIL";
inline constexpr char kErrorSinAudio[] =
    "Error: este libro DAISY no tiene sonido; conviértalo a texto y use la línea de texto a voz";

// The names already taken during one reading.
class SeenSet {
 public:
  // True when `name` was new (it is now taken).
  bool Insert(const std::string& name) { return names_.insert(name).second; }
  bool Contains(const std::string& name) const { return names_.count(name) != 0; }

 private:
  std::unordered_set<std::string> names_;
};

// The SMIL references of an NCC's bytes, lower-cased, fragments dropped, in
// order, repeats included.
std::vector<std::string> SmilReferences(std::string_view ncc_bytes);

// The audio references (src of every audio element) of a SMIL file's bytes,
// lower-cased, in order, repeats included.
std::vector<std::string> AudioReferences(std::string_view smil_bytes);

struct BookReading {
  std::vector<std::string> smil;     // first-seen order, no repeats
  std::vector<std::string> audio;    // playback order, no repeats; the book's content
  std::vector<std::string> missing;  // audio names with no file
};

// Called with the caption the convert button shows meanwhile.
using CaptionCallback = std::function<void(const std::string& caption)>;

// Both halves of a reading. SMIL files are looked up in `ncc_folder`, audio
// files in `origin_folder` (the same folder for a book read in place). The
// names in the lists are as read (lower case); resolve them with a
// BookFolder of the right folder to get the files on disk.
// Throws DaisyError: ErrorNoPuedoAbrir(ncc_path) when the NCC is empty or
// unreadable, kErrorSinSmil when it names no SMIL file.
// `ncc_path` may also name a DAISY 3 package (package.h): the SMIL files are
// then the spine's, the audio those play (the package's folder is both
// folders), missing SMIL files are listed as missing; a book whose SMIL
// files name no audio (text only) throws kErrorSinAudio.
BookReading LeerHtml(const std::string& ncc_path, BookFolder& ncc_folder,
                     BookFolder& origin_folder, const CaptionCallback& caption);

}  // namespace daisy
