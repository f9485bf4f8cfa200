// Accessibility checks for widget tests, run in-process (no AT-SPI bus): the
// accessible tree Qt hands a screen reader is walked from a widget down, and
// every control a user can reach is looked at.
//
// A "control" is an accessible object with an interactive role (buttons,
// check and radio boxes, text fields, spin boxes, combo boxes, sliders,
// lists, trees, tables, tabs, menu items, scroll and progress bars, tool
// bars: the roles an AT-SPI check asks names of). It "shows" when it is not
// marked invisible. Its name is what a screen reader speaks for it: the accessible
// name, else what Qt derives (a button's text, a buddy label).
//
// Usage in a GoogleTest body:
//   test_app::EnsureApplication();      // before any widget is made
//   MyDialog dialog; dialog.show();
//   EXPECT_THAT(a11y::UnnamedControls(&dialog), testing::IsEmpty());
//   QWidget* ok = a11y::FindControl(&dialog, "Aceptar");
#pragma once

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace a11y {

// One line per showing control without a name (blank names count as none):
// "<role> <class name> '<object name>' under <ancestor path>". Empty when
// every showing control is named.
std::vector<std::string> UnnamedControls(QWidget* root);

// Every showing control under `root` (root included), as "<role>: <name>",
// in tree order; handy for a failure message or an exact expectation.
std::vector<std::string> NamedControls(QWidget* root);

// The name a screen reader speaks for `widget` (empty when it has none).
QString SpokenName(QWidget* widget);

// The first showing control under `root` whose spoken name is `name`, or
// nullptr. Controls that are not widgets (list items) are not returned.
QWidget* FindControl(QWidget* root, const QString& name);

}  // namespace a11y

namespace test_app {

// Creates the process's QApplication once, on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, with the scroll bar names the program's own
// application has. Call from the main thread before making
// widgets; later calls do nothing.
void EnsureApplication();

}  // namespace test_app
