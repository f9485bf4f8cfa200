// ORBALINE's start-up and shutdown rules (`FormCreate`, `FormDestroy`) over
// paths and an injected environment. FormCreate runs when the window is made
// and again on "Actualizar": it makes the folders, reads the settings, runs
// the first-start rules, locates the speech library and answers a plan the
// window applies (fields, lists, display, messages, the command-line mode to
// run). Timers, media players, widgets and focus are the window's.
//
// The settings are read before the command-line modes run, so a mode uses
// the reader's settings; the first-start values are applied to that record
// and written, and nothing re-reads the file afterwards in the same pass.
// Running the sequence twice creates nothing twice: folders that exist stay,
// the first start happens once (its marker is written empty), and the
// download folder saved the first time is the one restored.
//
// Voice enumeration of the desktop speech interface is not built yet.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/ajustes.h"
#include "app/startup/command_line.h"
#include "app/startup/downloads_folder.h"
#include "app/startup/program_layout.h"
#include "platform/volumes.h"

namespace app {

inline constexpr const char* kNoPudoCrearCarpetas = "ORBALINE no pudo crear algunas carpetas.";

// Everything the rules take from outside the program.
struct StartupEnvironment {
  std::string program_folder;  // with its trailing "/"
  std::string settings_path;
  std::string history_path;
  std::string home;
  std::string user_dirs_path;
  std::vector<std::string> library_folders;
  std::string search_path;  // PATH
  std::optional<std::string> office_program;  // ORBALINE_SOFFICE
  std::function<std::vector<platform::Volume>()> volumes;

  static StartupEnvironment FromProcess();
};

struct FieldDisplay {
  bool visible = true;
  bool read_only = false;
};

struct DisplayPlan {
  FieldDisplay origen;
  FieldDisplay destino;
  bool tipos_copia_visible = true;
};

// The fields by `MostrarOrigen` / `MostrarDestino` (0 shown, 1 read-only,
// 2 hidden) and the conversion list by `MostrarTiposCopia`.
DisplayPlan PlanDisplay(const Ajustes& ajustes);

struct OutsidePaths {
  std::string lame, unzip, unar, pdftotext;
  std::string office;  // "": no office program
};

struct CreationPlan {
  CommandLine command;  // a mode to run instead of the window; destination set
  ProgramLayout layout;
  UserFolders folders;
  std::vector<std::string> archives;  // ZIP files already in the documents folder
  bool converter_present = false;     // the voice lines join "Daisy2"
  Ajustes ajustes;
  std::string origin;       // the fields' values
  std::string destination;
  std::string languages;    // " UK US SP "
  DisplayPlan display;
  OutsidePaths programs;
  bool focus_instant_daisy = false;
  bool offer_downloaded_archives = false;
  // Informational boxes to show, in order.
  std::vector<std::string> messages;
};

// What shutdown needs from the window.
struct ShutdownState {
  int daisy_books = 0;        // books in the instant-reading library's list
  int current_daisy_book = 0;
  bool instant_daisy_focused = false;
};

class Startup {
 public:
  explicit Startup(StartupEnvironment environment);

  // `command` only at the first creation (the program's arguments); the
  // "Actualizar" command passes none and `window_visible` true.
  CreationPlan FormCreate(const std::vector<std::string>& arguments, bool window_visible);

  // Puts back the download folder, writes the instant-reading keys and
  // empties the working folders. False when a settings write failed.
  bool FormDestroy(const ShutdownState& state);

  const StartupEnvironment& environment() const { return env_; }

 private:
  bool MakeFolders(const CreationPlan& plan);
  void LoadSettingsInto(CreationPlan& plan);
  void RunFirstStart(CreationPlan& plan);
  void RedirectDownloads(const CreationPlan& plan);

  StartupEnvironment env_;
  std::string remembered_vox_;
  DownloadsRedirect downloads_;
  ProgramLayout layout_;
};

}  // namespace app
