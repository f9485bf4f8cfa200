// A key event of the reading field in the field's own key model. Digits are
// taken by their place on the top row (the native scan code) when the
// platform gives one, so Shift+1..6 stay digits whatever symbol the layout
// puts on them; keypad digits are not headings.
#pragma once

#include <QtCore/qnamespace.h>

#include "app/daisy/teclas_daisy.h"

namespace app {

TeclaDaisy TeclaDeEvento(int key, Qt::KeyboardModifiers modifiers, quint32 native_scan_code);

}  // namespace app
