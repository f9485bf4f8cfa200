// The catalogue window ("Buscar en catálogos", modal): the ".dc" files under
// "Abrir &catálogo", every title of the opened catalogue under "&Todas las
// obras", its authors under "&Autores", and the works of the selected author
// in a list whose label shows the author; "&Salir", "&Descargar" (only for
// catalogues with work numbers) and the menu "Varios" with the history
// removal (Ctrl+T). Everything is driven by keys and heard as cues; the
// rules act on key release, as the reader lets go of each key.
//
// It closes with Accepted ("OK") from "Descargar" or Enter in a works list;
// SelectedWork() then names the work chosen in "Todas las obras".
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "app/catalogo/comandos.h"
#include "catalog/dc.h"

class QAction;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;

namespace app {

class VentanaCatalogo : public QDialog {
  Q_OBJECT

 public:
  // `entorno` must outlive the window.
  explicit VentanaCatalogo(const EntornoCatalogo& entorno, QWidget* parent = nullptr);

  // Fills the catalogue list and reopens `UltCatalogoUsado` when it still
  // exists.
  void Preparar();

  const catalog::Catalogo& Abierto() const { return catalogo_; }
  int SelectedWork() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ListaCatalogosKeyUp(QKeyEvent* key);
  void ListaObrasKeyUp(QListWidget* lista, QKeyEvent* key);
  void ListaAutoresKeyUp(QKeyEvent* key);
  void AbrirCatalogo(const std::string& nombre);
  void ObraElegida(QListWidget* lista);
  void HacerListaObrasDelAutor();
  void CopiarAlPortapapeles(const QString& texto);
  void HstEliminarTitulo();
  void DescargarClick();
  void PonerCaption();

  const EntornoCatalogo& entorno_;
  catalog::Catalogo catalogo_;
  std::vector<std::string> autores_;          // Windows-1252, as in the file
  std::vector<size_t> obras_del_autor_;       // indices into the catalogue
  bool saltar_tecla_ = false;  // the next key release in a works list is ignored

  QListWidget* catalogos_ = nullptr;
  QListWidget* obras_ = nullptr;
  QListWidget* autores_lista_ = nullptr;
  QLabel* obras_autor_label_ = nullptr;
  QListWidget* obras_autor_ = nullptr;
  QPushButton* salir_ = nullptr;
  QPushButton* descargar_ = nullptr;
  QAction* eliminar_ = nullptr;
};

}  // namespace app
