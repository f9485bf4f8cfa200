/*
 * Measures a font once to get the letter width and line height that DialogUnits scales its units
 * by.
 */
#include "app/dialogs/dialog_units.h"

#include <QString>

namespace app {

int AnchoMedioCaracter(const QFontMetrics& metrics) {
  static const QString kLetters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return metrics.horizontalAdvance(kLetters) / 52;
}

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  char_width_ = AnchoMedioCaracter(metrics);
  char_height_ = metrics.height();
}

}  // namespace app
