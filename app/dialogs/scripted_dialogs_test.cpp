/*
 * Checks ScriptedDialogs, which answers dialogs from a queue of text replies instead of a person.
 * Ask maps each reply to one of the box's buttons, and DialogoEntrada applies replies such as
 * "aceptar <value>" to an input value. Both fall back to defaults once the queue is empty. Each
 * question is kept in asked() and, when a callback is given, passed to it as one tab-separated
 * transcript line.
 */
#include "app/dialogs/scripted_dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace app {
namespace {

using testing::ElementsAre;

// A yes/no question under the "ORBALINE" caption; its default button is yes unless the caller
// names another.
Question YesNo(const std::string& text, Answer default_answer = Answer::kYes) {
  return {"ORBALINE", text, Buttons::kYesNo, Icon::kQuestion, default_answer};
}

TEST(ScriptedDialogs, GivesQueuedAnswersThenDefaults) {
  std::vector<std::string> transcript;
  ScriptedDialogs dialogs({"no", "SÍ", "cancelar", "si"},
                          [&](const std::string& line) { transcript.push_back(line); });
  EXPECT_EQ(dialogs.Ask(YesNo("¿Salir?")), Answer::kNo);
  // The upper-case, accented reply still gives kYes, and the transcript records it as "si".
  EXPECT_EQ(dialogs.Ask(YesNo("¿Borrar?", Answer::kNo)), Answer::kYes);
  // A button the box lacks gives its default.
  EXPECT_EQ(dialogs.Ask(YesNo("¿Seguir?", Answer::kNo)), Answer::kNo);
  // The fourth reply, "si", names a button the OK box lacks, so the box's default kOk comes back.
  EXPECT_EQ(dialogs.Ask({"Copia", "Fallo", Buttons::kOk, Icon::kError, Answer::kOk}), Answer::kOk);
  EXPECT_EQ(dialogs.answers_left(), 0u);
  // Out of answers: the default button; a default the box lacks: its first.
  EXPECT_EQ(dialogs.Ask(YesNo("¿Otra?", Answer::kNo)), Answer::kNo);
  // kOk is not among yes, no and cancel, so the box's first button, kYes, is chosen.
  EXPECT_EQ(dialogs.Ask({"ORBALINE", "x", Buttons::kYesNoCancel, Icon::kNone, Answer::kOk}),
            Answer::kYes);

  ASSERT_EQ(dialogs.asked().size(), 6u);
  EXPECT_EQ(dialogs.asked()[3].caption, "Copia");
  EXPECT_EQ(dialogs.asked()[3].text, "Fallo");
  // Each line holds the box kind, buttons and icon, then caption, text and the answer given,
  // separated by tabs.
  EXPECT_THAT(transcript,
              ElementsAre("caja si-no pregunta\tORBALINE\t¿Salir?\tno",
                          "caja si-no pregunta\tORBALINE\t¿Borrar?\tsi",
                          "caja si-no pregunta\tORBALINE\t¿Seguir?\tno",
                          "caja aceptar error\tCopia\tFallo\taceptar",
                          "caja si-no pregunta\tORBALINE\t¿Otra?\tno",
                          "caja si-no-cancelar ninguno\tORBALINE\tx\tsi"));
}

TEST(ScriptedDialogs, InputDialogAnswers) {
  ScriptedDialogs dialogs({"aceptar", "aceptar Muy baja", "aceptar 2", "aceptar 7",
                           "aceptar nuevo\ttexto", "cancelar", "aceptar "});
  std::string list = "[2 1 \"Normal|Baja|Muy baja\"]";
  // A bare "aceptar" keeps the list's current item, 1.
  EXPECT_EQ(dialogs.DialogoEntrada("Voz", "Tono", list), kEntradaAceptada);
  EXPECT_EQ(list, "1");
  std::string by_text = "[2 0 \"Normal|Baja|Muy baja\"]";
  dialogs.DialogoEntrada("Voz", "Tono", by_text);
  // In a type 2 list, the item text "Muy baja" is stored as its index, 2.
  EXPECT_EQ(by_text, "2");
  std::string by_number = "[3 0 \"Normal|Baja|Muy baja\"]";
  dialogs.DialogoEntrada("Voz", "Tono", by_number);
  // In a type 3 list, index 2 is stored as the item's text.
  EXPECT_EQ(by_number, "Muy baja");
  std::string number = "[1 mn1 mx5]3";
  dialogs.DialogoEntrada("Voz", "", number);
  // The reply 7 is above the mx5 limit, so the value becomes 5.
  EXPECT_EQ(number, "5");  // kept within the limits
  std::string text = "viejo";
  dialogs.DialogoEntrada("", "", text);
  EXPECT_EQ(text, "nuevo\ttexto");
  std::string kept = "[0]sin cambios";
  EXPECT_EQ(dialogs.DialogoEntrada("Nombre", "Escriba", kept), kEntradaCancelada);
  EXPECT_EQ(kept, "[0]sin cambios");
  std::string emptied = "algo";
  dialogs.DialogoEntrada("", "", emptied);
  EXPECT_EQ(emptied, "");
  // Out of answers: cancelled, value unchanged.
  std::string last = "[1]4";
  EXPECT_EQ(dialogs.DialogoEntrada("", "", last), kEntradaCancelada);
  EXPECT_EQ(last, "[1]4");

  // TranscriptLine writes the answer's tab as the two characters "\t", so the line keeps its own
  // field count.
  EXPECT_EQ(TranscriptLine(dialogs.asked()[4]), "entrada\t\t\tviejo\taceptar nuevo\\ttexto");
  EXPECT_EQ(TranscriptLine(dialogs.asked()[5]),
            "entrada\tNombre\tEscriba\t[0]sin cambios\tcancelar");
}

TEST(ScriptedDialogs, AnswerFileAndEscapes) {
  // Carriage returns, blank or whitespace-only lines and '#' lines are dropped.
  EXPECT_THAT(SplitAnswerLines("si\r\n\r\n# comentario\n  \naceptar a b\nno"),
              ElementsAre("si", "aceptar a b", "no"));
  EXPECT_EQ(EscapeField("a\\b\nc\r\td"), "a\\\\b\\nc\\r\\td");
}

}  // namespace
}  // namespace app
