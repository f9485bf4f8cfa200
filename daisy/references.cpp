#include "daisy/references.h"

#include "daisy/book3.h"
#include "daisy/book_folder.h"
#include "daisy/package.h"
#include "daisy/daisy_error.h"
#include "daisy/lines.h"
#include "daisy/tags.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace daisy {
namespace {

// The caption shown while `name` is read: its file name up to and including
// its first ".".
std::string BaseCaption(const std::string& name) {
  // For example, "dir/chapter1.smil" gives "chapter1.", and a name without a dot is returned
  // whole.
  const std::string file = platform::FileNameOf(platform::NormalizeSeparators(name));
  const size_t dot = file.find('.');
  return dot == std::string::npos ? file : file.substr(0, dot + 1);
}

// Gives the button its normal caption back however the reading ends.
class CaptionRestorer {
 public:
  explicit CaptionRestorer(const CaptionCallback& caption) : caption_(caption) {}
  ~CaptionRestorer() {
    if (caption_) caption_(kCaptionConvertir);
  }
  void Show(const std::string& name) const {
    if (caption_) caption_(BaseCaption(name));
  }

 private:
  // This is a reference, so the callback must outlive the restorer; LeerHtml's parameter does. An
  // empty callback is skipped in both places.
  const CaptionCallback& caption_;
};

bool EndsWithSmil(std::string_view name) {
  // The name must be longer than ".smil" itself, and the case of the extension does not matter.
  return name.size() > 5 && EqualsIgnoringCase(name.substr(name.size() - 5), ".smil");
}

std::string WithExtension(const std::string& name, std::string_view ext) {
  return platform::ChangeExtension(name, ext);
}

// A SMIL file that cannot be read: the first file of its base name beside
// it that stands in for it, or "".
std::string StandIn(const std::string& smil, BookFolder& folder) {
  // The order decides which file wins when several exist. For example, part4.smil with both
  // part4.mp3 and part4.wav present gives part4.mp3.
  for (std::string_view ext : {".txt", ".mpg", ".mp3", ".wav"}) {
    const std::string name = WithExtension(smil, ext);
    if (folder.Exists(name)) return name;
  }
  return "";
}

}  // namespace

std::string ErrorNoPuedoAbrir(const std::string& path) {
  return "Error: no puedo abrir [" + path + "] para lectura";
}

// Only opening tags with an href count. Repeats are kept here, and LeerHtml drops them.
std::vector<std::string> SmilReferences(std::string_view ncc_bytes) {
  std::vector<std::string> names;
  ForEachTag(ncc_bytes, [&](const Tag& tag) {
    if (tag.closing) return;
    const auto href = Attribute(tag.attributes, "href");
    if (!href) return;
    // "x.smil#id1" becomes "x.smil". Without a '#', find returns npos and substr keeps the whole
    // value.
    const std::string_view file = href->substr(0, href->find('#'));
    if (EndsWithSmil(file)) names.push_back(AsciiLower(file));
  });
  return names;
}

std::vector<std::string> AudioReferences(std::string_view smil_bytes) {
  std::vector<std::string> names;
  ForEachTag(smil_bytes, [&](const Tag& tag) {
    // Only audio elements count, and a missing or empty src is skipped.
    if (tag.closing || !IsTag(tag, "audio")) return;
    const auto src = Attribute(tag.attributes, "src");
    if (src && !src->empty()) names.push_back(AsciiLower(*src));
  });
  return names;
}

namespace {

// A DAISY 3 book: its spine's SMIL files, the audio they play in reading
// order; missing SMIL files are listed with the missing audio.
BookReading LeerPaquete(const std::string& package_path, BookFolder& book, CaptionRestorer& progress) {
  // A package that cannot be read throws the same open error as an NCC. A book whose SMIL files
  // name no audio throws kErrorSinAudio.
  LibroDaisy3 libro = LeerLibroDaisy3(package_path, book);
  if (!libro.message.empty()) throw DaisyError(ErrorNoPuedoAbrir(package_path));
  if (!libro.audio_named) throw DaisyError(kErrorSinAudio);
  BookReading reading;
  reading.smil = std::move(libro.smil);
  for (std::string& name : libro.audio) {
    progress.Show(name);
    reading.audio.push_back(std::move(name));
  }
  // The missing list holds the missing SMIL files first, then the missing audio.
  reading.missing = std::move(libro.missing_smil);
  for (std::string& name : libro.missing_audio) reading.missing.push_back(std::move(name));
  return reading;
}

}  // namespace

BookReading LeerHtml(const std::string& ncc_path, BookFolder& ncc_folder, BookFolder& origin_folder,
                     const CaptionCallback& caption) {
  // The restorer is created first, so the package branch and every throw below also restore the
  // caption.
  CaptionRestorer progress(caption);
  if (IsPackageName(ncc_path)) return LeerPaquete(ncc_path, ncc_folder, progress);
  std::string ncc;
  // An unreadable NCC and an empty one give the same error.
  if (platform::ReadWholeFile(ncc_path, ncc) != 0 || ncc.empty())
    throw DaisyError(ErrorNoPuedoAbrir(ncc_path));

  BookReading reading;
  SeenSet seen;
  for (std::string& name : SmilReferences(ncc)) {
    // The name is checked against the seen-set before Show, so only new names change the caption.
    if (!seen.Insert(name)) continue;
    progress.Show(name);
    reading.smil.push_back(std::move(name));
  }
  ncc.clear();
  if (reading.smil.empty()) throw DaisyError(kErrorSinSmil);

  for (const std::string& smil : reading.smil) {
    const std::string path = ncc_folder.Resolve(smil);
    std::string bytes;
    if (path.empty() || platform::ReadWholeFile(path, bytes) != 0 || bytes.empty()) {
      std::string stand_in = StandIn(smil, ncc_folder);
      if (!stand_in.empty() && seen.Insert(stand_in)) reading.audio.push_back(std::move(stand_in));
      continue;
    }
    for (std::string& audio : AudioReferences(bytes)) {
      if (!seen.Insert(audio)) continue;
      progress.Show(audio);
      // The name is looked up as written and then with ".mp3". Either way it is stored as written,
      // so "a.wav" with only a.mp3 on disk is listed as "a.wav".
      const bool present =
          origin_folder.Exists(audio) || origin_folder.Exists(WithExtension(audio, ".mp3"));
      (present ? reading.audio : reading.missing).push_back(std::move(audio));
    }
  }
  return reading;
}

}  // namespace daisy
