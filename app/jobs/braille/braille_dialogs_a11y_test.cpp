// The width and port dialogs as a screen reader meets them: every control
// named, the list read out by its prompt, and a keyboard path to each line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "app/dialogs/a11y_check.h"
#include "app/dialogs/entry_dialog.h"
#include "app/jobs/braille/braille_test_services.h"
#include "app/jobs/braille/conversion_braille.h"
#include "app/jobs/braille/impresion_braille.h"
#include "platform/ports_test_pty.h"

namespace app {
namespace {

using testing::IsEmpty;

class BrailleDialogsA11yTest : public BrailleJobTest {
 protected:
  void SetUp() override { test_app::EnsureApplication(); }

  // Accessibility of one input dialog, and the arrow keys reaching its last line.
  static void Check(const std::string& caption, const std::string& prompt, const std::string& value,
                    const std::string& last_result) {
    EntryDialog dialog(caption, prompt, value);
    dialog.show();
    EXPECT_THAT(a11y::UnnamedControls(&dialog), IsEmpty()) << value;
    EXPECT_EQ(a11y::FindControl(&dialog, QString::fromStdString(prompt)), dialog.Field()) << value;
    EXPECT_NE(a11y::FindControl(&dialog, "Aceptar"), nullptr);
    EXPECT_NE(a11y::FindControl(&dialog, "Cancelar"), nullptr);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_End);
    EXPECT_EQ(dialog.Result(), last_result) << value;
  }
};

TEST_F(BrailleDialogsA11yTest, WidthAndPortDialogs) {
  Check("", kPreguntaAnchoBraille, kListaAnchoBraille, "1");

  platform::PortsTestFolder puertos;
  puertos.Link("ttyS0");
  puertos.Link("lp0");
  std::string serie, paralelo;
  const std::string lista = ImpresionBraille(servicios_).ListaDePuertos(serie, paralelo);
  EXPECT_EQ(lista, "[2 \"PortaThiel (COM1)|PortaThiel (LPT1)\"]");
  Check("Imprimir libro.txt en Braille", kPreguntaPuerto, lista, "1");
}

}  // namespace
}  // namespace app
