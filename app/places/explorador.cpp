/*
 * Builds Qt's non-native file dialogs for the origin and destination commands and runs them
 * modally. NuevoDialogo gives each dialog its shared setup: Spanish labels, a start folder and
 * accessible names. The folder browser and the file dialog then set their own mode on top of it.
 * Delete-on-close is off, so the caller owns the returned dialog and hands it to Elegir. The file
 * dialog also routes its selection and folder signals to `sonar` through the book-likeness checks
 * of campos.h.
 */
#include "app/places/explorador.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QWidget>

#include <utility>

#include "app/places/campos.h"
#include "platform/paths.h"

namespace app {
namespace {

// Spanish names for the dialog's parts that have none of their own (tool
// buttons show icons only; the views and fields have no label of theirs).
void NombrarControles(QFileDialog& dialogo) {
  // These are the object names of the children of Qt's widget-based dialog. A name that findChild
  // does not find is skipped, so the remaining controls are still named.
  static const std::pair<const char*, const char*> kNombres[] = {
      {"lookInCombo", "Buscar en"},          {"backButton", "Atrás"},
      {"forwardButton", "Adelante"},         {"toParentButton", "Carpeta superior"},
      {"newFolderButton", "Nueva carpeta"},  {"listModeButton", "Vista de lista"},
      {"detailModeButton", "Vista de detalles"}, {"sidebar", "Lugares"},
      {"listView", "Archivos"},              {"treeView", "Archivos con detalles"},
      {"fileNameEdit", "Nombre de archivo"}, {"fileTypeCombo", "Tipo de archivo"},
  };
  for (const auto& [objeto, nombre] : kNombres)
    if (auto* w = dialogo.findChild<QWidget*>(objeto)) w->setAccessibleName(nombre);
}

QFileDialog* NuevoDialogo(QWidget* parent, const char* titulo, const std::string& inicio) {
  auto* dialogo = new QFileDialog(parent, QString::fromUtf8(titulo));
  // The non-native dialog is required so that findChild reaches its controls and so that
  // currentChanged and directoryEntered fire inside the program.
  dialogo->setOption(QFileDialog::DontUseNativeDialog);
  // With deletion on close off, selectedFiles can still be read after exec returns, and the caller
  // must delete the dialog itself.
  dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
  dialogo->setLabelText(QFileDialog::LookIn, "Buscar en:");
  dialogo->setLabelText(QFileDialog::FileName, "Nombre:");
  dialogo->setLabelText(QFileDialog::FileType, "Tipo:");
  dialogo->setLabelText(QFileDialog::Accept, "Aceptar");
  dialogo->setLabelText(QFileDialog::Reject, "Cancelar");
  // A start path that is not an existing folder leaves the dialog in Qt's default directory.
  if (platform::IsDirectory(inicio)) dialogo->setDirectory(QString::fromStdString(inicio));
  NombrarControles(*dialogo);
  return dialogo;
}

}  // namespace

QFileDialog* NuevoExploradorCarpetas(QWidget* parent, const char* titulo, const std::string& inicio) {
  QFileDialog* dialogo = NuevoDialogo(parent, titulo, inicio);
  dialogo->setFileMode(QFileDialog::Directory);
  dialogo->setOption(QFileDialog::ShowDirsOnly);
  return dialogo;
}

QFileDialog* NuevoDialogoArchivo(QWidget* parent, const std::string& inicio, const std::string& propuesto,
                                 std::function<void()> sonar) {
  QFileDialog* dialogo = NuevoDialogo(parent, kTituloBuscarOrigen, inicio);
  dialogo->setFileMode(QFileDialog::ExistingFile);
  dialogo->setNameFilter("Cualquier archivo (*)");
  // An empty proposal leaves the name field as Qt sets it.
  if (!propuesto.empty()) dialogo->selectFile(QString::fromStdString(propuesto));
  // The lambdas hold their own copy of `sonar`. Because the dialog is the connection context, the
  // connections end when the dialog is destroyed.
  QObject::connect(dialogo, &QFileDialog::currentChanged, dialogo, [sonar](const QString& ruta) {
    if (EsComoLibro(ruta.toStdString())) sonar();
  });
  QObject::connect(dialogo, &QFileDialog::directoryEntered, dialogo, [sonar](const QString& carpeta) {
    if (CarpetaComoLibro(carpeta.toStdString())) sonar();
  });
  return dialogo;
}

std::string Elegir(QFileDialog& dialogo) {
  // Any result other than Accepted, such as closing with Escape, yields "".
  if (dialogo.exec() != QDialog::Accepted) return "";
  const QStringList elegidos = dialogo.selectedFiles();
  // Only the first selected path is returned; an empty selection also gives "".
  return elegidos.isEmpty() ? "" : elegidos.front().toStdString();
}

}  // namespace app
