#include "app/dialogs/dialogs_factory.h"

#include "app/dialogs/qt_dialogs.h"
#include "app/dialogs/scripted_dialogs.h"
#include "platform/atomic_file.h"

#include <QFile>
#include <QString>

#include <string>

namespace app {
namespace {

// Appends one line to the transcript file, opened for that line only, so
// the lines written so far survive whatever becomes of the program.
void AppendLine(const QString& path, const std::string& line) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write(QByteArray::fromStdString(line + "\n"));
}

}  // namespace

std::unique_ptr<Dialogs> MakeDialogs(QWidget* parent) {
  if (!qEnvironmentVariableIsSet("ORBALINE_ANSWERS")) return std::make_unique<QtDialogs>(parent);

  std::string content;
  platform::ReadWholeFile(qEnvironmentVariable("ORBALINE_ANSWERS").toStdString(), content);
  ScriptedDialogs::TranscriptSink sink;
  const QString asked = qEnvironmentVariable("ORBALINE_ASKED");
  if (!asked.isEmpty()) sink = [asked](const std::string& line) { AppendLine(asked, line); };
  return std::make_unique<ScriptedDialogs>(SplitAnswerLines(content), std::move(sink));
}

}  // namespace app
