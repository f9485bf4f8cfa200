// Picks the program's dialog implementation from the environment:
//   ORBALINE_ANSWERS  a file of answers (one per line, see
//                     scripted_dialogs.h): no window is shown, every box
//                     and input dialog takes the next answer;
//   ORBALINE_ASKED    a transcript file: one line appended (and flushed) for
//                     every box and input dialog met, when answers are
//                     scripted.
// Without ORBALINE_ANSWERS the Qt windows are used. An answers file that
// cannot be read counts as an empty one (every box takes its default), so a
// scripted run never blocks on a window nobody will answer.
#pragma once

#include "app/core/dialogs.h"

#include <memory>

class QWidget;

namespace app {

std::unique_ptr<Dialogs> MakeDialogs(QWidget* parent = nullptr);

}  // namespace app
