// Spoken names for scroll bars. Qt gives a scroll bar no accessible name, so
// a screen reader reaching one (Tab does not, but review cursors do) says
// only "scroll bar". One filter on the application names every scroll bar of
// every window as it is prepared for showing: "Desplazamiento vertical" or
// "Desplazamiento horizontal", unless its owner named it already.
#pragma once

class QCoreApplication;

namespace app {

// Installs the filter once on `application` (later calls do nothing).
void NameScrollBars(QCoreApplication* application);

}  // namespace app
