/*
 * Implements ReadingState: it keeps the book list with a clamped current index, and opens a book
 * by making the book's hidden info folder, then either loading the stored index and libdaisy.ini
 * or building both. A book whose path is a package name is built through the DAISY 3 reader, any
 * other through its NCC. The resume clip is then resolved to a sound file and a start time. Sound
 * names are resolved through a BookFolder made on first use and dropped by Clear, so each opened
 * book gets its own. The reading position and the marks are written back by separate calls.
 */
#include "daisy/reading_state.h"

#include <cerrno>

#include "daisy/book3.h"
#include "daisy/daisy_error.h"
#include "daisy/index_files.h"
#include "daisy/library.h"
#include "daisy/package.h"
#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/file_probe.h"
#include "platform/file_tree.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/user_data_folder.h"

namespace daisy {

const char kErrorCarpetaDatos[] = "Error: no he podido crear carpeta para datos de \"DAISY instantáneo\"";

namespace {

constexpr int kDefaultVolume = 10;
constexpr double kFirstToneHz = 170.0;  // the index build's first progress tone

// For example, 0 or 11 become 10, and 7 stays 7.
int ValidVolume(int level) { return level >= 1 && level <= 10 ? level : kDefaultVolume; }

// Makes the hidden info folder (given without a trailing "/"); a plain
// file in its place goes first.
void MakeInfoFolder(const std::string& folder) {
  // A plain file in the folder's place has its attributes cleared and is removed so the folder can
  // be made there.
  if (platform::IsFile(folder)) {
    platform::SetAttributes(folder, 0);
    platform::RemoveTree(folder, [](const std::string&) {});
  }
  // Both the result of making the folder and its existence as a directory are checked before the
  // info folder is used.
  if (platform::MakeFolderPath(folder) != 0 || !platform::IsDirectory(folder))
    throw DaisyError(kErrorCarpetaDatos);
  platform::SetAttributes(folder, platform::kAttrHidden);
}

}  // namespace

std::string ReadingState::DefaultHistoryPath() {
  return platform::UserDataFolder("orbaline") + "orb_hst.txt";
}

void ReadingState::HacerListaLibrosDaisy(const std::string& library, int ult_lib_daisy) {
  books_ = daisy::HacerListaLibrosDaisy(library);
  current_book_ = ClampBook(ult_lib_daisy, books_.size());
}

void ReadingState::set_current_book(int book) { current_book_ = ClampBook(book, books_.size()); }

void ReadingState::RemoveBook(int book) {
  if (book < 0 || static_cast<size_t>(book) >= books_.size()) return;
  books_.erase(books_.begin() + book);
  // After the erase the old index may point past the end, for example when the current last book
  // is removed, so it is clamped again.
  current_book_ = ClampBook(current_book_, books_.size());
}

std::string ReadingState::BookFolderPath() const {
  // Each book entry is the path of its NCC or package file; the book folder is that file's folder.
  return books_.empty() ? "" : platform::DirectoryOf(books_[current_book_]);
}

std::string ReadingState::InfoFolderPath() const {
  return books_.empty() ? "" : BookFolderPath() + kInfoFolder + "/";
}

bool ReadingState::HasHeadingLevel(int level) const {
  if (level < 1 || level > 6) return false;
  // Searches for " N " in headings_, which has a blank at each end, so the first and the last
  // level are found the same way as those between.
  const char entry[] = {' ', static_cast<char>('0' + level), ' ', '\0'};
  return headings_.find(entry) != std::string::npos;
}

void ReadingState::set_volume(int level) { volume_ = ValidVolume(level); }

std::string ReadingState::SoundPath(const std::string& name) const {
  if (books_.empty()) return "";
  // Made on the first call after Clear; files_ is mutable so this const method can make it.
  if (!files_) files_ = std::make_unique<BookFolder>(BookFolderPath());
  std::string path = files_->Resolve(name);
  // The look-ups are kept for the reading; a file gone since then is gone.
  if (!path.empty() && platform::ProbeRegularFile(path) != 0) path.clear();
  return path;
}

std::optional<ClipPlace> ReadingState::Clip(int n) const {
  // Both sod and pfd must reach n; they are checked separately because either one could be
  // shorter.
  if (n < 0 || static_cast<size_t>(n) >= lists_.sod.size() || static_cast<size_t>(n) >= lists_.pfd.size())
    return std::nullopt;
  return ClipPlace{SoundPath(lists_.sod[n]), lists_.pfd[n]};
}

void ReadingState::Clear() {
  lists_.Clear();
  title_.clear();
  headings_.clear();
  info_base_.clear();
  current_clip_ = 0;
  current_mark_ = 0;
  volume_ = kDefaultVolume;
  // Dropping files_ makes the next SoundPath resolve in the folder of whichever book is open then.
  files_.reset();
}

void ReadingState::LoadSettings(const std::string& ini) {
  const platform::IniFile file(ini);
  title_ = file.ReadString(kSeccionDatosDaisy, "Titulo", "");
  // The blanks make the stored list match the form HasHeadingLevel looks for.
  headings_ = " " + file.ReadString(kSeccionDatosDaisy, "Encabezamientos", "") + " ";
  volume_ = ValidVolume(file.ReadInteger(kSeccionDatosDaisy, "Volumen", 0));
  // A negative stored resume clip becomes 0.
  current_clip_ = std::max(0, file.ReadInteger(kSeccionDatosDaisy, "ContinuarLectura", 0));
}

OpenOutcome ReadingState::CrearEstructuraLibroDaisy(const OpenHooks& hooks) {
  OpenOutcome outcome;
  if (books_.empty()) return outcome;
  // The state is cleared first, so a book that has vanished leaves none of the previous book's
  // state behind.
  Clear();
  // A book removed since the list was made is not brought back by its info folder.
  if (!platform::IsFile(books_[current_book_])) return outcome;
  MakeInfoFolder(BookFolderPath() + kInfoFolder);
  info_base_ = InfoBasePath(books_[current_book_]);

  const std::string ini = InfoFolderPath() + kLibDaisyIni;
  std::optional<IndexLists> loaded;
  // The index is loaded only when libdaisy.ini exists; an index with no ini, or one that LoadIndex
  // cannot read, leads to a build.
  if (platform::IsFile(ini)) loaded = LoadIndex(info_base_);
  if (loaded) {
    LoadSettings(ini);
    lists_ = std::move(*loaded);
    // A resume clip beyond a shorter index starts the book from its beginning.
    if (static_cast<size_t>(current_clip_) >= lists_.clips()) current_clip_ = 0;
  } else {
    Build(hooks, outcome);  // also when the stored index is damaged
  }

  if (auto clip = Clip(current_clip_)) {
    outcome.sound_path = clip->sound_path;
    outcome.sound_exists = !clip->sound_path.empty();
    // After a build, current_clip_ is still the 0 that Clear set, and playing starts at 0 ms; a
    // loaded index resumes at the clip's stored start.
    outcome.start_ms = outcome.built ? 0 : clip->start_ms;
  }
  // Recorded only after a build that found a title, and only when a history path is given.
  if (outcome.built && !title_.empty() && !hooks.history_path.empty()) {
    platform::IniFile history(hooks.history_path);
    history.WriteString(kSeccionHistorico, title_, hooks.caption);
  }
  return outcome;
}

void ReadingState::Build(const OpenHooks& hooks, OpenOutcome& outcome) {
  outcome.built = true;
  if (!files_) files_ = std::make_unique<BookFolder>(BookFolderPath());
  BuiltIndex built;
  if (IsPackageName(books_[current_book_])) {
    // The DAISY 3 reader takes no tone callback, so one first tone is played before it starts.
    if (hooks.tone) hooks.tone(kFirstToneHz);
    built = IndexDaisy3(LeerLibroDaisy3(books_[current_book_], *files_));
  } else {
    std::string ncc;
    platform::ReadWholeFile(books_[current_book_], ncc);
    built = BuildIndex(ncc, *files_, hooks.tone);
  }
  // The title is kept even when the build reports a message, so the history can still record it.
  title_ = std::move(built.title);
  if (!built.message.empty()) {
    outcome.message = std::move(built.message);
    // On a message nothing is saved and lists_ stays empty after Clear, so Clip(0) gives nothing
    // and no sound path is answered.
    return;
  }
  headings_ = built.headings;
  lists_ = std::move(built.lists);
  // Marks survive a rebuild: they name sound files and times, not clips.
  lists_.md = LoadMarks(info_base_);
  // The index is saved even when libdaisy.ini is not written below.
  SaveIndex(info_base_, lists_);
  // With fewer than two pfd entries no ini is written, so the next open finds none and builds the
  // index again.
  if (lists_.pfd.size() >= 2) {
    const std::string ini = InfoFolderPath() + kLibDaisyIni;
    {
      platform::IniFile file(ini);
      file.WriteString(kSeccionDatosDaisy, "Titulo", title_);
      file.WriteString(kSeccionDatosDaisy, "Encabezamientos", headings_);
      file.WriteInteger(kSeccionDatosDaisy, "Volumen", kDefaultVolume);
      file.WriteInteger(kSeccionDatosDaisy, "ContinuarLectura", 0);
      file.Flush();
    }
    platform::SetAttributes(ini, platform::kAttrHidden);
  }
}

int ReadingState::SaveReadingState() const {
  // ENOENT when no book is listed or its info folder is missing.
  if (books_.empty() || !platform::IsDirectory(InfoFolderPath())) return ENOENT;
  const std::string ini = InfoFolderPath() + kLibDaisyIni;
  platform::IniFile file(ini);
  file.WriteInteger(kSeccionDatosDaisy, "Volumen", volume_);
  file.WriteInteger(kSeccionDatosDaisy, "ContinuarLectura", current_clip_);
  // The Flush result is what is returned; the hidden attribute is set whatever that result is.
  const int error = file.Flush();
  platform::SetAttributes(ini, platform::kAttrHidden);
  return error;
}

int ReadingState::SaveMarks() const {
  // info_base_ is empty until a book has been opened, and Clear empties it again.
  if (info_base_.empty()) return ENOENT;
  return daisy::SaveMarks(info_base_, lists_);
}

}  // namespace daisy
