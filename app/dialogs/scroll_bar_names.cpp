/*
 * Gives each scroll bar that has no accessible name a spoken one chosen by its orientation, set
 * when the bar is polished or shown. NameScrollBars puts one filter on the whole application and
 * later finds it again by its object name.
 */
#include "app/dialogs/scroll_bar_names.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

namespace app {
namespace {

class ScrollBarNamer : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
      if (auto* bar = qobject_cast<QScrollBar*>(watched); bar && bar->accessibleName().isEmpty()) {
        bar->setAccessibleName(bar->orientation() == Qt::Vertical ? "Desplazamiento vertical"
                                                                  : "Desplazamiento horizontal");
      }
    }
    // Returning false passes every event on to its target unchanged.
    return false;
  }
};

}  // namespace

void NameScrollBars(QCoreApplication* application) {
  static const QString kName = "orb_scroll_bar_namer";
  // The named direct child marks the filter as installed, so a repeat call adds no second one.
  if (!application || application->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
  auto* namer = new ScrollBarNamer(application);
  namer->setObjectName(kName);
  application->installEventFilter(namer);
}

}  // namespace app
