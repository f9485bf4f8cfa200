/*
 * Runs the window's creation and shutdown steps over an injected environment. FormCreate resolves
 * outside programs, makes the reader's and working folders, loads the settings, removes the group
 * file and parses the command line. Only in the normal mode does it go on to the first start, the
 * speech library, the display plan and the download redirection. The layout and the remembered
 * library path kept in the object carry over from one FormCreate to the next. FormDestroy needs
 * that layout to empty the working folders.
 */
#include "app/startup/startup.h"

#include <cerrno>
#include <utility>

#include "app/settings/settings_paths.h"
#include "app/startup/first_run.h"
#include "app/startup/outside_programs.h"
#include "app/startup/speech_library.h"
#include "platform/atomic_file.h"
#include "platform/environment.h"
#include "platform/file_tree.h"
#include "platform/ini_file.h"
#include "platform/library_search.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/program_search.h"
#include "platform/user_dirs.h"

namespace app {
namespace {

std::string DocumentsFolder(const StartupEnvironment& env) {
  platform::UserDirs dirs("", env.home);
  platform::LoadUserDirs(env.user_dirs_path, env.home, dirs);
  // When the user-dirs file names no documents folder, home/Documents is used.
  return dirs.Folder("XDG_DOCUMENTS_DIR").value_or(platform::JoinPath(env.home, "Documents"));
}

// 0 gives shown and editable, 1 shown read-only, and 2 hidden; any other value is treated like 0.
FieldDisplay FieldFor(int mostrar) { return {mostrar != 2, mostrar == 1}; }

void RemoveFileIfThere(const std::string& path) {
  // Only regular files are removed; a folder of that name stays.
  if (platform::IsFile(path)) platform::RemoveTree(path, nullptr);
}

// Removes the files of `folder`, hidden ones too; its subfolders stay.
void EmptyFolder(const std::string& folder) {
  for (const std::string& name : platform::ListMatching(folder, "*")) {
    platform::RemoveTree(platform::JoinPath(folder, name), nullptr);
  }
}

}  // namespace

StartupEnvironment StartupEnvironment::FromProcess() {
  StartupEnvironment env;
  env.program_folder = OrbalineFolder();
  env.settings_path = env.program_folder + "orbaline.ini";
  env.history_path = HistoryPath();
  env.home = platform::HomeFolder();
  env.user_dirs_path = platform::UserDirsPath();
  env.library_folders = platform::LibraryFolders();
  env.search_path = platform::ProcessSearchPath();
  env.office_program = platform::EnvironmentValue("ORBALINE_SOFFICE");
  // Deferred so the mount table is read only when a first start asks for it.
  env.volumes = [] { return platform::MountedVolumes(); };
  return env;
}

DisplayPlan PlanDisplay(const Ajustes& ajustes) {
  return {FieldFor(ajustes.MostrarOrigen), FieldFor(ajustes.MostrarDestino), ajustes.MostrarTiposCopia};
}

Startup::Startup(StartupEnvironment environment)
    : env_(std::move(environment)), downloads_(env_.user_dirs_path, env_.home) {}

CreationPlan Startup::FormCreate(const std::vector<std::string>& arguments, bool window_visible) {
  CreationPlan plan;
  plan.programs.office = ResolveOfficeProgram(env_.office_program, env_.search_path);

  plan.folders = UserFolders::For(DocumentsFolder(env_));
  plan.archives = platform::ListMatching(plan.folders.documents, "*.zip");

  // Set before MakeFolders, which takes the working folders from layout_.
  layout_ = ProgramLayout::For(env_.program_folder);
  plan.layout = layout_;
  if (!MakeFolders(plan)) plan.messages.push_back(kNoPudoCrearCarpetas);
  plan.converter_present = layout_.ConverterPresent();
  plan.programs.lame = ResolveOutsideProgram(OutsideProgram::kLame, layout_, env_.search_path);
  plan.programs.unzip = ResolveOutsideProgram(OutsideProgram::kUnzip, layout_, env_.search_path);
  plan.programs.unar = ResolveOutsideProgram(OutsideProgram::kUnar, layout_, env_.search_path);
  plan.programs.pdftotext = ResolveOutsideProgram(OutsideProgram::kPdfToText, layout_, env_.search_path);

  LoadSettingsInto(plan);
  // Removed on every call, including Actualizar and the command-line modes.
  RemoveFileIfThere(layout_.group_file);

  plan.command = ParseCommandLine(arguments);
  if (plan.command.mode == StartMode::kAnsi) plan.command.destination = env_.home;
  // Command-line modes return here, without the first start, the library search, the display plan
  // or the download redirection.
  if (plan.command.mode != StartMode::kNormal) {
    plan.origin = plan.command.origin;
    plan.destination = plan.command.destination;
    return plan;
  }

  if (IsFirstRun(plan.ajustes)) RunFirstStart(plan);

  const std::string vox =
      LocateSpeechLibrary(remembered_vox_, plan.ajustes.Vox, env_.library_folders, layout_.own_vox);
  // The file is written only when the chosen path differs; the record and the remembered path take
  // the new path either way.
  if (vox != plan.ajustes.Vox && !WriteSettings(env_.settings_path, {{kDetallesDeCopia, "VOX", vox}})) {
    plan.messages.push_back("ORBALINE no pudo guardar su configuración en " + env_.settings_path + ".");
  }
  plan.ajustes.Vox = vox;
  remembered_vox_ = vox;
  plan.languages = LanguageList(vox);

  plan.display = PlanDisplay(plan.ajustes);
  // In the normal mode, only RunFirstStart sets origin, so this cleanup runs only when a first
  // start found a book volume.
  if (!plan.origin.empty()) {
    const std::string leftover = platform::FindCaseInsensitive(plan.origin, "_ncc.html");
    if (!leftover.empty()) RemoveFileIfThere(platform::JoinPath(plan.origin, leftover));
  }
  RedirectDownloads(plan);

  plan.focus_instant_daisy = plan.ajustes.IniciarEnDaisyInstantaneo == 1;
  plan.offer_downloaded_archives = window_visible;
  return plan;
}

bool Startup::MakeFolders(const CreationPlan& plan) {
  bool all = true;
  // &= keeps going after a failure, so every folder is attempted; MakeFolderPath answers 0 on
  // success.
  for (const std::string& folder : plan.folders.All()) all &= platform::MakeFolderPath(folder) == 0;
  for (const std::string& folder : layout_.WorkingFolders()) all &= platform::MakeFolderPath(folder) == 0;
  return all;
}

void Startup::LoadSettingsInto(CreationPlan& plan) {
  std::string bytes;
  int error = platform::ReadWholeFile(env_.settings_path, bytes);
  // A missing file raises no message, and LoadSettings runs in either case.
  if (error != 0 && error != ENOENT) {
    plan.messages.push_back("ORBALINE no pudo leer su configuración en " + env_.settings_path +
                            " y usa los valores iniciales.");
  }
  const platform::IniFile ini(env_.settings_path);
  plan.ajustes = LoadSettings(ini, env_.program_folder);
}

void Startup::RunFirstStart(CreationPlan& plan) {
  const std::vector<SettingWrite> writes =
      FirstRunValues(plan.ajustes, layout_.own_vox, HistoryUser(env_.history_path));
  if (!WriteSettings(env_.settings_path, writes)) {
    plan.messages.push_back("ORBALINE no pudo guardar su configuración en " + env_.settings_path + ".");
  }
  // Without a volume source, the plan's origin and destination stay empty.
  if (env_.volumes) {
    const FoundDrives drives = FindBookDrives(env_.volumes());
    plan.origin = drives.origin;
    plan.destination = drives.destination;
  }
}

void Startup::RedirectDownloads(const CreationPlan& plan) {
  switch (plan.ajustes.DescargasIEEnOrigen) {
    case 0:
      downloads_.Redirect(plan.folders.libros_daisy);
      break;
    // 1 sends downloads to the destination found at the first start, or else to the default audio
    // folder; any other value leaves them where they are.
    case 1:
      downloads_.Redirect(plan.destination.empty() ? plan.folders.libros_audio : plan.destination);
      break;
    default:
      break;
  }
}

bool Startup::FormDestroy(const ShutdownState& state) {
  downloads_.Restore();
  std::vector<SettingWrite> writes;
  if (state.daisy_books > 0) writes.push_back({kVarios, "UltLibDaisy", std::to_string(state.current_daisy_book)});
  writes.push_back({kVarios, "IniciarEnDaisyInstantaneo", state.instant_daisy_focused ? "1" : "0"});
  const bool written = WriteSettings(env_.settings_path, writes);
  // layout_.folder is filled only by FormCreate, so before any FormCreate no folder is emptied.
  if (!layout_.folder.empty()) {
    EmptyFolder(layout_.temp);
    EmptyFolder(layout_.tmp3_temp);
  }
  return written;
}

}  // namespace app
