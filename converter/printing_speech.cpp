/*
 * Each fragment is converted to UTF-8 and flushed at once.
 */
#include "converter/printing_speech.h"

#include <ostream>

#include "platform/codepage.h"

namespace converter {

void PrintingSpeech::Speak(const std::string& fragment) {
  out_ << platform::AnsiToUtf8(fragment);
  out_.flush();
}

}  // namespace converter
