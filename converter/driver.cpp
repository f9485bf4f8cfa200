/*
 * Runs a conversion job through a Driver that holds one run's settings, job list, speech sink and
 * I/O. SetUp measures every input and moves into the speech library's folder, then Run converts
 * the front file until the list is empty. Each text is read and cut by a Fragmenter, and each
 * fragment is spoken into its own MP3, written under a partial name and renamed when complete. The
 * restore file is rewritten after each fragment and each file. RunConversion calls Release after
 * Run returns or throws.
 */
#include "converter/driver.h"

#include <cctype>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <ostream>
#include <system_error>

#include "converter/error.h"
#include "converter/fragmenter.h"
#include "converter/mp3_files.h"
#include "converter/progress.h"
#include "converter/question.h"
#include "converter/restore_file.h"
#include "converter/text_lines.h"
#include "converter/utf8_text.h"
#include "platform/atomic_file.h"
#include "platform/console.h"
#include "platform/current_dir.h"
#include "platform/interrupt.h"
#include "platform/message_box.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/tick.h"

namespace converter {
namespace {

namespace fs = std::filesystem;

constexpr char kInterrupted[] = "\r\n\b** Interrotto dall'utente **";
constexpr char kDone[] = "Conversione terminata correttamente";

// Quotes the name after the text and adds the code only when it is nonzero: ("Impossibile trovare
// la libreria ", "/x/libvox.so", 2) gives Impossibile trovare la libreria "/x/libvox.so" (codice
// 2).
ConverterError FileSystemError(const std::string& text, const std::string& name, int code) {
  std::string message = text + "\"" + name + "\"";
  if (code != 0) message += " (codice " + std::to_string(code) + ")";
  return ConverterError(message);
}

std::string UpperAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

int64_t FileSize(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  // Any error counts as size 0, so an unreadable file adds nothing to the total and fails later,
  // when ReadText opens it.
  return ec ? 0 : static_cast<int64_t>(size);
}

class Driver {
 public:
  Driver(ConverterSettings& settings, JobList& job, const std::string& restore_path, SpeechSink& speech,
         const DriverIo& io)
      : settings_(settings),
        job_(job),
        restore_path_(restore_path),
        speech_(speech),
        io_(io),
        question_(settings.message_windows, io.in, io.out) {}

  void Run();
  void Release() noexcept;

 private:
  void SetUp();
  void ConvertFile(bool first_file);
  int SpeakFile(const std::string& path, const std::string& base_name, int64_t size, int64_t offset,
                int number, bool resuming);
  static bool NextFragment(Fragmenter& fragmenter, Fragment& fragment, const FragmenterOptions& options);
  std::string ReadText(const std::string& path, OffsetMap* offsets);
  std::string MakeTextFolder(const std::string& base_name);
  void OpenMp3(const std::string& folder, const std::string& base_name, int number);
  void FinishMp3();
  void SaveRestoreFile();
  void SaveRestoreFile(FilePosition position);
  void GroupStep(const std::string& base_name, int count, bool spoken, bool resuming,
                 OldMp3Remover& remover);
  void PrintLine(const std::string& text);
  void Finish();

  ConverterSettings& settings_;
  JobList& job_;
  const std::string restore_path_;
  SpeechSink& speech_;
  const DriverIo& io_;
  Question question_;

  uint64_t start_tick_ = 0;
  std::vector<int64_t> sizes_;
  // The sum of the sizes, lowered by each resumed file's skipped bytes so that progress counts
  // only what is left.
  int64_t total_ = 0;
  int64_t processed_ = 0;
  std::string previous_directory_;
  bool directory_changed_ = false;
  bool speech_opened_ = false;
  platform::OutputFile mp3_;
  std::string mp3_path_;  // the real name of the file being written
  std::unique_ptr<OldMp3Remover> remover_;
};

void Driver::Run() {
  SetUp();
  bool first_file = true;
  // Each ConvertFile call drops the front file or clears the list, so the loop ends; only the
  // first call can resume.
  while (!job_.files.empty()) {
    ConvertFile(first_file);
    first_file = false;
  }
  Finish();
}

void Driver::SetUp() {
  start_tick_ = platform::TickMs64();
  if (settings_.verbosity > 0 && !settings_.banner_printed && io_.print_banner) io_.print_banner();
  for (const std::string& file : job_.files) {
    sizes_.push_back(FileSize(file));
    total_ += sizes_.back();
  }
  // The library path is made absolute and the old directory saved before the change, so messages
  // name the library in full and Release can go back.
  const std::string library = platform::MakeAbsolute(settings_.speech_library);
  previous_directory_ = platform::CurrentDirectory();
  int code = 0;
  if (!platform::SetCurrentDirectory(platform::DirectoryOf(library), &code))
    throw FileSystemError("Impossibile trovare la libreria ", library, code);
  directory_changed_ = true;
  platform::InstallInterruptHandler(kInterrupted);
  // Marked before Open is called, so Release closes the sink even if Open throws.
  speech_opened_ = true;
  speech_.Open();
}

void Driver::PrintLine(const std::string& text) {
  const uint64_t elapsed = platform::TickMs64() - start_tick_;
  io_.out << FormatDuration(elapsed) << ' ' << ProgressText(processed_, total_, elapsed) << ": " << text
          << "\r\n" << std::flush;
}

void Driver::ConvertFile(bool first_file) {
  const std::string path = job_.files.front();
  // sizes_ keeps every file while job_.files loses its front each time, so the difference is the
  // index of the file in hand: with three files and the second in hand, 3 - 2 = 1.
  const int64_t size = sizes_[sizes_.size() - job_.files.size()];
  const int64_t file_start = processed_;
  if (settings_.verbosity > 0) PrintLine(path);
  const std::string base_name = platform::StripExtension(platform::FileNameOf(path));
  const FilePosition position = job_.position.value_or(FilePosition{});
  job_.position.reset();  // the file line holds the bare path between saves
  // Only the file the restore file named resumes; the files after it are
  // converted afresh, old MP3 files in their folders included.
  const bool resuming = settings_.resume && first_file;
  remover_ = std::make_unique<OldMp3Remover>(
      settings_.file_prefix, settings_.confirm_delete, [this](const std::string& folder) {
        return question_.Ask("Vuoi cancellare i file MP3 contenutil nella cartella \"" + folder + "\"");
      });

  int count = static_cast<int>(position.fragment);
  // An offset of -1 means the text was fully spoken and only grouping remains; count then holds
  // the last fragment number saved.
  const bool spoken = position.offset == -1;
  if (!spoken) {
    count = SpeakFile(path, base_name, size, position.offset, static_cast<int>(position.fragment), resuming);
    processed_ = file_start + size;
  }
  // Grouping runs only in a real run with a group size set and more MP3 files than fit in one
  // group.
  if (!settings_.test_mode && settings_.group_size > 0 && count > settings_.group_size)
    GroupStep(base_name, count, spoken, resuming, *remover_);

  // After the last file the restore file is deleted rather than rewritten; in test mode it is
  // never written.
  if (!settings_.test_mode && job_.files.size() == 1) {
    std::error_code ignored;
    fs::remove(restore_path_, ignored);
    job_.files.clear();
    return;
  }
  // Otherwise the file is dropped and the list saved, so a restart begins at the next file.
  job_.files.erase(job_.files.begin());
  if (!settings_.test_mode) SaveRestoreFile();
}

std::string Driver::ReadText(const std::string& path, OffsetMap* offsets) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileNotFound(path, errno);
  // One read of the whole file: the walk stays close to the cost of reading.
  std::string bytes;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<size_t>(in.gcount()));
  if (in.bad()) throw FileSystemError("Errore durante la lettura del file ", path, errno);
  KindDetection detection;
  std::string text = PrepareText(std::move(bytes), settings_.text_kind, &detection, offsets);
  // Only automatic detection can be doubtful, and the warning is printed at any verbosity.
  if (settings_.text_kind == TextKind::kAuto && detection.doubtful) {
    io_.out << "* AVVISO: riconoscimento del tipo di testo "
            << (detection.kind == TextKind::kDos ? "DOS" : "Windows") << " dubbio\r\n" << std::flush;
  }
  return text;
}

std::string Driver::MakeTextFolder(const std::string& base_name) {
  const std::string folder = settings_.destination + base_name;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories gives no error when the path already exists, so a regular file of that name
  // is caught by the directory check and reported as ENOTDIR.
  if (ec || !platform::IsDirectory(folder))
    throw FileSystemError("Impossibile creare la cartella ", folder, ec ? ec.value() : ENOTDIR);
  return folder + "/";
}

// Returns the number of the text's last MP3 file.
int Driver::SpeakFile(const std::string& path, const std::string& base_name, int64_t size,
                      int64_t offset, int number, bool resuming) {
  // Offsets given and kept are those of the text as stored; the fragmenter
  // counts in the text as read.
  OffsetMap stored;
  const std::string text = ReadText(path, &stored);
  const std::vector<std::string_view> lines = SplitLines(text);
  std::string folder;
  if (!settings_.test_mode) {
    folder = MakeTextFolder(base_name);
    // Old MP3 files are removed only on a fresh start, so files made before an interruption
    // survive a resume.
    if (!resuming) remover_->Remove(folder);
  }
  speech_.BeginText(base_name);

  FragmenterOptions options;
  options.fragment_size = static_cast<size_t>(settings_.fragment_size);
  options.marker = settings_.marker_line;
  options.titles = settings_.speak_title;
  options.base_name = base_name;
  const int64_t resume_offset = offset > 0 ? offset : 0;
  // The skipped bytes leave the total, so the percentage covers only what is left to speak.
  total_ -= resume_offset;
  const int64_t file_start = processed_;

  std::unique_ptr<Fragmenter> fragmenter;
  try {
    // The stored resume offset is mapped into the text as read, where the fragmenter counts, and
    // numbering starts at number.
    fragmenter = std::make_unique<Fragmenter>(lines, options, stored.FromStored(resume_offset), number);
  } catch (const std::bad_alloc&) {
    throw ConverterError("Memoria insufficiente (codice 10, " +
                         std::to_string(options.fragment_size + 1024) + " bytes)");
  }
  // If the text yields no fragment, the result is number - 1.
  int last_number = number - 1;
  Fragment fragment;
  bool have = NextFragment(*fragmenter, fragment, options);
  // A failure of the work done ahead for the next fragment is reported where
  // it would have arisen without it: after this file is complete.
  std::exception_ptr ahead_failure;
  while (have) {
    const long long start_offset = stored.ToStored(fragment.start_offset);
    const long long next_offset = stored.ToStored(fragment.next_offset);
    // OpenMp3 puts progress in the console title, so processed_ marks the fragment's start while
    // its file is opened and its end while it is spoken; the last fragment ends at the stored
    // size.
    processed_ = file_start + start_offset - resume_offset;
    if (!settings_.test_mode) OpenMp3(folder, base_name, fragment.number);
    processed_ = fragment.text_done ? file_start + size : file_start + next_offset - resume_offset;
    // A failure from SpeakAhead surfaces only now: after the previous file was finished, its
    // restore point saved and this file begun.
    if (ahead_failure) std::rethrow_exception(ahead_failure);
    speech_.Speak(fragment.text);

    Fragment next;
    bool have_next = false;
    std::exception_ptr next_failure;
    try {
      // NextFragment turns bad_alloc into ConverterError, so either failure is held here and
      // rethrown after this fragment's file is complete.
      have_next = NextFragment(*fragmenter, next, options);
    } catch (const ConverterError&) {
      next_failure = std::current_exception();
    }
    if (!settings_.test_mode) {
      // The next fragment is spoken while this file is finished.
      try {
        if (have_next) speech_.SpeakAhead(next.text);
      } catch (const ConverterError&) {
        ahead_failure = std::current_exception();
      }
      // Finishing follows SpeakAhead, so the next fragment is handed over before this file is
      // closed and renamed.
      FinishMp3();
    }
    last_number = fragment.number;
    // The restore point is the next fragment's stored offset and number, saved only after this
    // file got its real name. The last fragment saves none, since ConvertFile handles the file's
    // end.
    if (!fragment.text_done && !settings_.test_mode)
      SaveRestoreFile(FilePosition{next_offset, fragment.number + 1});
    if (next_failure) std::rethrow_exception(next_failure);
    fragment = std::move(next);
    have = have_next;
  }
  return last_number;
}

bool Driver::NextFragment(Fragmenter& fragmenter, Fragment& fragment, const FragmenterOptions& options) {
  try {
    return fragmenter.Next(fragment);
  } catch (const std::bad_alloc&) {
    throw ConverterError("Memoria insufficiente (codice 11, " +
                         std::to_string(options.fragment_size + 4096) + " bytes)");
  }
}

void Driver::OpenMp3(const std::string& folder, const std::string& base_name, int number) {
  const std::string name = Mp3FileName(settings_.file_prefix, number);
  mp3_path_ = folder + name;
  // The file is written under a partial name and registered with the interrupt handler by its
  // descriptor and path.
  const std::string partial = PartialMp3Path(mp3_path_);
  if (!mp3_.Create(partial)) throw FileSystemError("Impossibile creare il file ", mp3_path_, mp3_.ErrorCode());
  platform::WatchFileForInterrupt(mp3_.fd(), partial);
  speech_.BeginFile(mp3_, number);
  const uint64_t elapsed = platform::TickMs64() - start_tick_;
  const std::string progress = ProgressText(processed_, total_, elapsed);
  if (settings_.verbosity > 1) PrintLine(UpperAscii(name));
  platform::SetConsoleTitle(progress + " - " + base_name);
}

void Driver::FinishMp3() {
  speech_.FinishFile();
  platform::UnwatchFile();
  mp3_.Close();
  // Complete now: it takes its real name, replacing a file of that name
  // left by an interrupted run.
  std::error_code ec;
  fs::rename(PartialMp3Path(mp3_path_), mp3_path_, ec);
  if (ec) throw FileSystemError("Errore durante la scrittura del file ", mp3_path_, ec.value());
}

void Driver::SaveRestoreFile() {
  const int code = platform::ReplaceFile(restore_path_, FormatRestoreFile(job_));
  if (code != 0) {
    throw ConverterError("Errore durante la scrittura del file di ripristino (codice " +
                         std::to_string(code) + ")");
  }
}

void Driver::SaveRestoreFile(FilePosition position) {
  // The position is set only for this write and cleared on both paths, so the job list holds no
  // position between saves.
  job_.position = position;
  try {
    SaveRestoreFile();
  } catch (...) {
    job_.position.reset();
    throw;
  }
  job_.position.reset();
}

void Driver::GroupStep(const std::string& base_name, int count, bool spoken, bool resuming,
                       OldMp3Remover& remover) {
  // Saving offset -1 with the count before moving files lets a restart skip speaking and redo only
  // the grouping.
  if (!spoken) SaveRestoreFile(FilePosition{-1, count});
  GroupPlan plan;
  plan.destination = settings_.destination;
  plan.base_name = base_name;
  plan.prefix = settings_.file_prefix;
  plan.group_size = settings_.group_size;
  plan.file_count = count;
  plan.resuming = resuming;
  MoveIntoGroups(plan, remover);
}

void Driver::Finish() {
  if (settings_.verbosity > 0) {
    processed_ = -1;
    PrintLine(kDone);
    if (settings_.message_windows) {
      platform::SetConsoleTitle("Vorandel - Info");
      platform::ShowInfoWindow("Vorandel - Info", kDone);
    }
  }
}

// Runs on success and on failure; the sink is closed and the directory restored only when SetUp
// got that far.
void Driver::Release() noexcept {
  if (speech_opened_) speech_.Close();
  platform::UnwatchFile();
  mp3_.CloseAndDelete();
  if (directory_changed_) platform::SetCurrentDirectory(previous_directory_);
}

}  // namespace

void RunConversion(ConverterSettings& settings, JobList& job, const std::string& restore_path,
                   SpeechSink& speech, const DriverIo& io) {
  // Release also runs after a normal return, and on failure the exception is rethrown unchanged
  // after it.
  Driver driver(settings, job, restore_path, speech, io);
  try {
    driver.Run();
  } catch (...) {
    driver.Release();
    throw;
  }
  driver.Release();
}

}  // namespace converter
