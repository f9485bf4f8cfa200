// orbaline: the program's entry. Loads the settings record from orbaline.ini
// in the program folder and shows the main window.
#include <QApplication>

#include <string>
#include <utility>

#include "app/settings/ajustes.h"
#include "app/settings/settings_paths.h"
#include "app/window/main_window.h"
#include "platform/ini_file.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName("orbaline");

  const std::string folder = app::OrbalineFolder();
  const std::string settings_path = folder + "orbaline.ini";
  app::Ajustes ajustes;
  {
    const platform::IniFile ini(settings_path);
    ajustes = app::LoadSettings(ini, folder);
  }
  app::MainWindow window(folder, settings_path, std::move(ajustes));
  window.show();
  return application.exec();
}
