/*
 * Walks the accessible tree Qt builds, depth-first from a widget. Invisible subtrees are pruned,
 * and a node is handed to a visitor only when its role is in the control list. The public checks
 * are thin visitors over that one walk: collecting the unnamed controls, listing every control, or
 * finding one by its spoken name. EnsureApplication makes the single offscreen QApplication those
 * widgets need.
 */
#include "app/dialogs/a11y_check.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QWidget>

#include "app/dialogs/scroll_bar_names.h"

#include <functional>

namespace a11y {
namespace {

// ButtonMenu, ButtonDropDown and ButtonDropGrid count as controls here but have no entry in
// RoleName.
bool IsControlRole(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::HotkeyField:
    case QAccessible::ScrollBar:
    case QAccessible::ProgressBar:
    case QAccessible::ToolBar:
      return true;
    default:
      return false;
  }
}

std::string RoleName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton: return "button";
    case QAccessible::CheckBox: return "check box";
    case QAccessible::RadioButton: return "radio button";
    case QAccessible::ComboBox: return "combo box";
    case QAccessible::SpinBox: return "spin box";
    case QAccessible::Slider: return "slider";
    case QAccessible::Dial: return "dial";
    case QAccessible::EditableText: return "text field";
    case QAccessible::List: return "list";
    case QAccessible::Tree: return "tree";
    case QAccessible::Table: return "table";
    case QAccessible::PageTab: return "tab";
    case QAccessible::MenuItem: return "menu item";
    case QAccessible::HotkeyField: return "hotkey field";
    case QAccessible::ScrollBar: return "scroll bar";
    case QAccessible::ProgressBar: return "progress bar";
    case QAccessible::ToolBar: return "tool bar";
    // Any role not listed above is reported as "control".
    default: return "control";
  }
}

std::string Describe(QAccessibleInterface* node) {
  QObject* object = node->object();
  // A node with no QObject is described as "(no object)". Otherwise the result reads like
  // "QPushButton 'ok'".
  if (!object) return "(no object)";
  return std::string(object->metaObject()->className()) + " '" +
         object->objectName().toStdString() + "'";
}

// Calls `visit` for every showing control under `root`, with the path of
// its ancestors. Invisible subtrees are skipped whole.
void Walk(QAccessibleInterface* node, const std::string& path, int depth,
          const std::function<void(QAccessibleInterface*, const std::string&)>& visit) {
  // A null or invalid node ends that branch. The depth cap of 64 silently ignores anything deeper.
  if (!node || !node->isValid() || depth > 64) return;
  // An invisible node hides its whole subtree, even children that are not marked invisible.
  if (node->state().invisible) return;
  // The node is visited before its children, which gives tree order. Its path holds only its
  // ancestors.
  if (IsControlRole(node->role())) visit(node, path);
  // Every node, control or not, joins the path of its children, so containers appear in the
  // reported ancestry.
  const std::string below = path.empty() ? Describe(node) : path + " / " + Describe(node);
  for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), below, depth + 1, visit);
}

void WalkFrom(QWidget* root,
              const std::function<void(QAccessibleInterface*, const std::string&)>& visit) {
  if (!root) return;
  // The root is passed with depth 0, so the root itself can be visited and reported.
  Walk(QAccessible::queryAccessibleInterface(root), "", 0, visit);
}

}  // namespace

std::vector<std::string> UnnamedControls(QWidget* root) {
  std::vector<std::string> unnamed;
  WalkFrom(root, [&](QAccessibleInterface* node, const std::string& path) {
    // Trimming makes a name of blanks count as missing.
    if (node->text(QAccessible::Name).trimmed().isEmpty()) {
      unnamed.push_back(RoleName(node->role()) + " " + Describe(node) + " under " +
                        (path.empty() ? "(root)" : path));
    }
  });
  return unnamed;
}

std::vector<std::string> NamedControls(QWidget* root) {
  std::vector<std::string> controls;
  WalkFrom(root, [&](QAccessibleInterface* node, const std::string&) {
    controls.push_back(RoleName(node->role()) + ": " + node->text(QAccessible::Name).toStdString());
  });
  return controls;
}

QString SpokenName(QWidget* widget) {
  // A null widget, or one without an accessible interface, gives an empty string.
  QAccessibleInterface* node = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  return node ? node->text(QAccessible::Name) : QString();
}

QWidget* FindControl(QWidget* root, const QString& name) {
  QWidget* found = nullptr;
  WalkFrom(root, [&](QAccessibleInterface* node, const std::string&) {
    // After the first match, later nodes are ignored, though the walk still finishes. Nodes whose
    // object is not a widget are never returned.
    if (found || !node->object() || !node->object()->isWidgetType()) return;
    if (node->text(QAccessible::Name) == name) found = static_cast<QWidget*>(node->object());
  });
  return found;
}

}  // namespace a11y

namespace test_app {

void EnsureApplication() {
  // Returns when any application object already exists, so the function can be called from every
  // test.
  if (QApplication::instance()) return;
  // The offscreen platform is set only when QT_QPA_PLATFORM is unset or empty.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // These are static because QApplication requires argc and argv to stay valid for its whole
  // lifetime.
  static int argc = 1;
  static char name[] = "orbaline_test";
  static char* argv[] = {name, nullptr};
  // Lives as long as the process; prepared as the program prepares its own.
  app::NameScrollBars(new QApplication(argc, argv));
}

}  // namespace test_app
