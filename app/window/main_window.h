// The program's main window, titled "ORBALINE". For now it is the frame: the
// menu "&Opciones", which opens the two settings dialogs, and "&Salir". It
// holds the program-wide parts the handlers share: the loaded settings record,
// the cue service following it, and the one dialog interface (Qt windows, or
// scripted answers when ORBALINE_ANSWERS is set).
//
// Widgets only wire: every command runs through RunHandler; the rules live in
// the settings and dialog rooms.
#pragma once

#include <QMainWindow>

#include <memory>
#include <string>

#include "app/core/dialogs.h"
#include "app/settings/ajustes.h"
#include "audio/cue_service.h"

namespace app {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `program_folder` with its trailing "/"; `settings_path` is the file the
  // record was loaded from and the dialogs write to.
  MainWindow(std::string program_folder, std::string settings_path, Ajustes ajustes,
             QWidget* parent = nullptr);
  ~MainWindow() override;

 private:
  void BuildMenus();
  void ConfiguracionClick();
  void SonidosClick();

  const std::string program_folder_;
  const std::string settings_path_;
  Ajustes ajustes_;
  std::unique_ptr<Dialogs> dialogs_;
  std::unique_ptr<audio::CueService> cues_;
};

}  // namespace app
