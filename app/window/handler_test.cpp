/*
 * Checks RunHandler with scripted dialogs: an action that finishes returns true and asks nothing,
 * and each kind of failure returns false with exactly one "ORBALINE" error box carrying the
 * expected text.
 */
#include "app/window/handler.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/core/orbaline_error.h"
#include "app/dialogs/scripted_dialogs.h"

namespace app {
namespace {

TEST(RunHandler, AnActionThatFinishesAsksNothing) {
  // No scripted answers: the dialogs only record what they were asked.
  ScriptedDialogs dialogs({});
  bool ran = false;
  EXPECT_TRUE(RunHandler(dialogs, [&] { ran = true; }));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST(RunHandler, AFailureEndsTheActionWithOneErrorBox) {
  // A filesystem error stands for a library failure; its expected text is built from its own
  // what() rather than written out.
  const std::filesystem::filesystem_error disk_full(
      "copia", std::make_error_code(std::errc::no_space_on_device));
  struct Case {
    const char* what;
    std::exception_ptr failure;
    std::string shown;
  } cases[] = {
      {"handler error, shown as it is",
       std::make_exception_ptr(OrbalineError("Error: no existe la carpeta Origen.")),
       "Error: no existe la carpeta Origen."},
      {"library failure", std::make_exception_ptr(disk_full), std::string("Error: ") + disk_full.what()},
      {"other exception", std::make_exception_ptr(std::runtime_error("fallo")), "Error: fallo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs dialogs({});
    // Each stored exception is rethrown from inside the action, as a real handler would throw it.
    EXPECT_FALSE(RunHandler(dialogs, [&] { std::rethrow_exception(c.failure); }));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, "caja aceptar error");
    EXPECT_EQ(dialogs.asked()[0].caption, "ORBALINE");
    EXPECT_EQ(dialogs.asked()[0].text, c.shown);
  }
}

}  // namespace
}  // namespace app
