// The instant-reading state of the window: the library's book list, the
// current book, its reading index and where reading stands in it. Opening a
// book (CrearEstructuraLibroDaisy) loads the index from the book's hidden
// "info_di" folder, or builds it there the first time.
//
// This class holds rules and files only: it never plays anything. Opening
// answers which sound file to play from which millisecond; the window owns
// the player, the cues, the message boxes and the state timer. Volume and
// resume clip (`Volumen`, `ContinuarLectura`) live in the book's
// info_di/libdaisy.ini, section "Datos DAISY".
//
// Not thread-safe: the window's thread uses it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "daisy/book_folder.h"
#include "daisy/index_build.h"
#include "daisy/index_lists.h"

namespace daisy {

inline constexpr char kSeccionDatosDaisy[] = "Datos DAISY";
inline constexpr char kLibDaisyIni[] = "libdaisy.ini";
inline constexpr char kInfoFolder[] = "info_di";
inline constexpr char kSeccionHistorico[] = "Histórico DAISY leídos";
// "Error: no he podido crear carpeta para datos de \"DAISY instantáneo\""
extern const char kErrorCarpetaDatos[];

// What the window needs for opening a book.
struct OpenHooks {
  ToneCallback tone;               // the build's progress tone; may be empty
  std::string history_path;        // the reading history file (orb_hst.txt)
  std::string caption;             // the main window's caption, the history's value
};

struct OpenOutcome {
  bool built = false;       // the index was built now (else loaded)
  std::string message;      // an information message to show first (titled ORBALINE)
  std::string sound_path;   // the file to play; "" when there is none
  long long start_ms = 0;   // where to start in it
  bool sound_exists = false;  // false: negative cue, state timer stopped
};

// Where one clip plays.
struct ClipPlace {
  std::string sound_path;  // book folder + its .sod name, resolved on disk
  long long start_ms = 0;
};

class ReadingState {
 public:
  // The history file of this build: $XDG_DATA_HOME/orbaline/orb_hst.txt.
  static std::string DefaultHistoryPath();

  // Rebuilds the book list from `library` and takes the current book from
  // `ult_lib_daisy` (clamped to the list; 0 when out of range).
  void HacerListaLibrosDaisy(const std::string& library, int ult_lib_daisy);

  const std::vector<std::string>& books() const { return books_; }
  int current_book() const { return current_book_; }
  void set_current_book(int book);  // clamped like UltLibDaisy
  // Removes a book from the list (after its folder was deleted); the
  // current book index is kept when still in range, else 0.
  void RemoveBook(int book);

  // Opens the current book: clears the state, makes the hidden info folder,
  // loads libdaisy.ini and the index, or builds them; then answers what to
  // play and, after a build that found a title, records it in the reading
  // history with hooks.caption. Nothing happens (a default outcome) when
  // the book list is empty or the current book's NCC is gone. Throws DaisyError(kErrorCarpetaDatos) when the
  // info folder cannot be made.
  OpenOutcome CrearEstructuraLibroDaisy(const OpenHooks& hooks);

  // The current book's folder (with "/"), its info folder (with "/"), and
  // the base of its index files; "" with no book.
  std::string BookFolderPath() const;
  std::string InfoFolderPath() const;
  std::string InfoBase() const { return info_base_; }

  const IndexLists& lists() const { return lists_; }
  IndexLists& lists() { return lists_; }  // for marks (5.4 navigation)
  const std::string& title() const { return title_; }
  // Heading levels present, " 1  2 " style, with a blank at each end.
  const std::string& headings() const { return headings_; }
  bool HasHeadingLevel(int level) const;

  int current_clip() const { return current_clip_; }
  void set_current_clip(int clip) { current_clip_ = clip; }
  int current_mark() const { return current_mark_; }
  void set_current_mark(int mark) { current_mark_ = mark; }
  int volume() const { return volume_; }  // 1..10; the player's is 100 x level of 1000
  void set_volume(int level);              // outside 1..10 becomes 10

  // Where clip `n` plays; nothing when `n` is out of range.
  std::optional<ClipPlace> Clip(int n) const;
  // A book file named by the index (a .sod or mark name), resolved on disk;
  // "" when it does not exist in the book.
  std::string SoundPath(const std::string& name) const;

  // Writes `Volumen` and `ContinuarLectura` to the book's libdaisy.ini when
  // its info folder exists. 0, or errno.
  int SaveReadingState() const;
  // Writes the mark list (.md), or removes the file when the list is empty.
  int SaveMarks() const;

 private:
  void Clear();
  void LoadSettings(const std::string& ini);
  void Build(const OpenHooks& hooks, OpenOutcome& outcome);

  std::vector<std::string> books_;
  int current_book_ = 0;
  IndexLists lists_;
  std::string title_;
  std::string headings_;
  std::string info_base_;
  int current_clip_ = 0;
  int current_mark_ = 0;
  int volume_ = 10;
  mutable std::unique_ptr<BookFolder> files_;  // the current book's files, read once
};

}  // namespace daisy
