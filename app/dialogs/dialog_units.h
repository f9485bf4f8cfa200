// Dialog units: windows of the program are laid out in units of their font,
// so they grow with the reader's font. A horizontal unit is a quarter of the
// font's average letter width, a vertical unit an eighth of its height.
#pragma once

#include <QFont>
#include <QFontMetrics>

namespace app {

// The average width of the letters 'A'..'Z' and 'a'..'z' measured in
// `metrics`: the width of all 52 divided by 52 (whole pixels, rounded down).
int AnchoMedioCaracter(const QFontMetrics& metrics);

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  int X(int units) const { return units * char_width_ / 4; }
  int Y(int units) const { return units * char_height_ / 8; }

 private:
  int char_width_;
  int char_height_;
};

}  // namespace app
