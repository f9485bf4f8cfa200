/*
 * Turns a Qt key event into a TeclaDaisy. The three modifier flags are copied first. The first
 * matching rule then picks the kind: top-row scan code, then letter keys, then digit keys, then a
 * short list of named keys. Any other key keeps the TeclaDaisy default kind.
 */
#include "app/window/tecla_daisy_qt.h"

namespace app {

namespace {

// The X keycodes of the top row (the Linux input codes plus 8, the same
// under X11 and Wayland): 10 is "1" ... 18 is "9", 19 is "0".
constexpr quint32 kPrimerDigito = 10;
constexpr quint32 kUltimoDigito = 19;

}  // namespace

TeclaDaisy TeclaDeEvento(int key, Qt::KeyboardModifiers modifiers, quint32 native_scan_code) {
  TeclaDaisy t;
  t.shift = modifiers & Qt::ShiftModifier;
  t.ctrl = modifiers & Qt::ControlModifier;
  t.alt = modifiers & Qt::AltModifier;
  const bool keypad = modifiers & Qt::KeypadModifier;
  // The scan code is checked before the key, so layout symbols still count as digits: scan 11
  // gives (11 - 10 + 1) % 10 = 2, and scan 19 gives 10 % 10 = 0.
  if (!keypad && native_scan_code >= kPrimerDigito && native_scan_code <= kUltimoDigito) {
    t.tipo = TeclaDaisy::kDigito;
    t.digito = static_cast<int>(native_scan_code - kPrimerDigito + 1) % 10;
  } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    t.tipo = TeclaDaisy::kLetra;
    t.letra = static_cast<char>('A' + (key - Qt::Key_A));
  } else if (!keypad && key >= Qt::Key_0 && key <= Qt::Key_9) {
    t.tipo = TeclaDaisy::kDigito;
    t.digito = key - Qt::Key_0;
  } else {
    switch (key) {
      case Qt::Key_Escape: t.tipo = TeclaDaisy::kEscape; break;
      case Qt::Key_F9: t.tipo = TeclaDaisy::kF9; break;
      case Qt::Key_Space: t.tipo = TeclaDaisy::kEspacio; break;
      case Qt::Key_Delete: t.tipo = TeclaDaisy::kSuprimir; break;
      case Qt::Key_Home: t.tipo = TeclaDaisy::kInicio; break;
      case Qt::Key_Tab:
      case Qt::Key_Backtab: t.tipo = TeclaDaisy::kTab; break;
      default: break;
    }
  }
  return t;
}

}  // namespace app
