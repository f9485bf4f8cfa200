// The package file of a DAISY 3 book ("*.opf", any name): which edition it
// is, its title, its manifest and its reading order.
//
// A folder holds a DAISY 3 book when one of its "*.opf" files (any letter
// case, names in order) has a dc:Format naming Z39.86 (the 2005 or the
// 2002 edition). PaqueteDaisy3 is the one test for that, wherever a book is
// recognised: a DAISY 2.02 book is recognised by its "ncc.html" and a
// DAISY 3 book by the file PaqueteDaisy3 answers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daisy {

struct PackageItem {
  std::string id;
  std::string href;        // as written, percent escapes decoded, fragment dropped
  std::string media_type;  // lower case
};

struct Package {
  bool daisy3 = false;       // dc:Format names Z39.86
  std::string title;         // dc:Title, blanks normalised; "" when none
  std::vector<PackageItem> manifest;
  std::vector<std::string> spine_smil;  // hrefs of the spine's SMIL items, in order
  std::string ncx;           // href of the item of the NCX media type; "" when none
  bool audio_items = false;  // the manifest lists some audio file
};

// Reads the bytes of a package file; a default Package (not daisy3) when
// they are not one.
Package ReadPackage(std::string_view bytes);

// Whether the name ends in ".opf" (any case).
bool IsPackageName(std::string_view name);

// Whether the file `path` is a DAISY 3 package.
bool EsPaqueteDaisy3(const std::string& path);

// The full path of the DAISY 3 package of `folder` (or of the folder of the
// file `folder` names); "" when the folder holds none.
std::string PaqueteDaisy3(const std::string& folder);

// Whether `folder` holds a DAISY 3 package whose manifest lists audio: a
// book the MP3 export can take (a text-only book is spoken as text).
bool LibroDaisy3ConSonido(const std::string& folder);

// Whether `folder` holds a DAISY book of either edition: an "ncc.html" (any
// case) or a DAISY 3 package.
bool CarpetaConLibroDaisy(const std::string& folder);

}  // namespace daisy
