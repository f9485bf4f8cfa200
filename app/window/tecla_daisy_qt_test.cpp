/*
 * Checks TeclaDeEvento against a table of key, modifier and scan-code inputs. Each row names the
 * expected kind, digit and letter. The expected Shift and Ctrl flags are taken from the row's own
 * modifiers.
 */
#include "app/window/tecla_daisy_qt.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(TeclaDeEvento, DigitsByTheirPlaceLettersAndKeys) {
  const auto shift = Qt::ShiftModifier;
  const struct {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scan;
    TeclaDaisy::Tipo tipo;
    int digito;
    char letra;
  } cases[] = {
      {"Shift+2 US", Qt::Key_At, shift, 11, TeclaDaisy::kDigito, 2, 0},
      {"Shift+2 Spanish", Qt::Key_QuoteDbl, shift, 11, TeclaDaisy::kDigito, 2, 0},
      {"Shift+3 Spanish", Qt::Key_periodcentered, shift, 12, TeclaDaisy::kDigito, 3, 0},
      {"0", Qt::Key_0, {}, 19, TeclaDaisy::kDigito, 0, 0},
      {"2 without a scan code", Qt::Key_2, shift, 0, TeclaDaisy::kDigito, 2, 0},
      {"keypad 2", Qt::Key_2, Qt::KeypadModifier, 88, TeclaDaisy::kOtra, 0, 0},
      {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, 58, TeclaDaisy::kLetra, 0, 'M'},
      {"Shift+Tab", Qt::Key_Backtab, shift, 23, TeclaDaisy::kTab, 0, 0},
      {"F9", Qt::Key_F9, {}, 75, TeclaDaisy::kF9, 0, 0},
      {"Enter", Qt::Key_Return, {}, 36, TeclaDaisy::kOtra, 0, 0},
  };
  // Each row runs on its own and is tagged with its name, so a failure points at one case. A row
  // with scan code 0 reaches the Qt::Key_0..Key_9 rule, while the keypad row falls through to the
  // default kind.
  for (const auto& c : cases) {
    const TeclaDaisy t = TeclaDeEvento(c.key, c.modifiers, c.scan);
    EXPECT_EQ(t.tipo, c.tipo) << c.name;
    EXPECT_EQ(t.digito, c.digito) << c.name;
    EXPECT_EQ(t.letra, c.letra) << c.name;
    EXPECT_EQ(t.shift, bool(c.modifiers & Qt::ShiftModifier)) << c.name;
    EXPECT_EQ(t.ctrl, bool(c.modifiers & Qt::ControlModifier)) << c.name;
  }
}

}  // namespace
}  // namespace app
