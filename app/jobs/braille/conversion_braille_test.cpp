/*
 * Checks the width dialog through the scripted answerer. An accepted width reaches both the record
 * and the settings file, with a single affirmative cue. Cancelling writes nothing, and a refused
 * write throws while the old width is kept.
 */
#include "app/jobs/braille/conversion_braille.h"

#include <gtest/gtest.h>

#include "app/core/orbaline_error.h"
#include "app/jobs/braille/braille_test_services.h"
#include "platform/ini_file.h"

namespace app {
namespace {

using ConversionBrailleTest = BrailleJobTest;

TEST_F(ConversionBrailleTest, ChosenWidthIsStoredAtOnceWithTheAffirmativeCue) {
  Answers({"aceptar 42 columnas / 28 líneas"});
  EXPECT_TRUE(ConversionBraille1Click(*dialogs_, cues_, ajustes_, servicios_.ruta_ajustes));
  EXPECT_EQ(ajustes_.Braille, 1);
  EXPECT_EQ(platform::IniFile(servicios_.ruta_ajustes).ReadString("Varios", "Braille", ""), "1");
  EXPECT_EQ(CueKinds(), std::vector<std::string>{"affirmative"});
  ASSERT_EQ(dialogs_->asked().size(), 1u);
  EXPECT_EQ(dialogs_->asked()[0].caption, "");
  EXPECT_EQ(dialogs_->asked()[0].value, "[2 0 /s \"34 columnas / 28 líneas|42 columnas / 28 líneas\"]");
  EXPECT_EQ(ColumnasBraille(ajustes_.Braille), 42);

  // A second choice in the same folder shows the file is rewritten: 42 then 34 columns give "1"
  // then "0".
  Answers({"aceptar 34 columnas / 28 líneas"});
  EXPECT_TRUE(ConversionBraille1Click(*dialogs_, cues_, ajustes_, servicios_.ruta_ajustes));
  EXPECT_EQ(platform::IniFile(servicios_.ruta_ajustes).ReadString("Varios", "Braille", ""), "0");
  EXPECT_EQ(ColumnasBraille(ajustes_.Braille), 34);
}

TEST_F(ConversionBrailleTest, CancelChangesNothing) {
  ajustes_.Braille = 1;
  Answers({"cancelar"});
  EXPECT_FALSE(ConversionBraille1Click(*dialogs_, cues_, ajustes_, servicios_.ruta_ajustes));
  EXPECT_EQ(ajustes_.Braille, 1);
  EXPECT_FALSE(std::filesystem::exists(servicios_.ruta_ajustes));
  EXPECT_TRUE(CueKinds().empty());
}

TEST_F(ConversionBrailleTest, RefusedWriteIsReportedAndKeepsTheOldWidth) {
  const std::string ruta = dir_.File("origen");  // a folder: no settings file can replace it
  Answers({"aceptar 42 columnas / 28 líneas"});
  try {
    ConversionBraille1Click(*dialogs_, cues_, ajustes_, ruta);
    // Reached only if no exception was thrown.
    ADD_FAILURE() << "no error";
  } catch (const OrbalineError& e) {
    EXPECT_EQ(std::string(e.what()), "ORBALINE no pudo guardar su configuración en " + ruta + ".");
  }
  // 0 is the record's starting value in this fixture; it holds because the function throws before
  // assigning.
  EXPECT_EQ(ajustes_.Braille, 0);
  EXPECT_TRUE(CueKinds().empty());
}

}  // namespace
}  // namespace app
