/*
 * Implements the deterministic test engine. A comma-separated word list sets its failure switches,
 * and the xt, xa and xs annotations can change them later. Speak turns each character into a
 * phoneme record (letters only), a square-wave block of samples and a consumed report.
 * SpellPhonemes builds the phoneme text from the letters and blanks.
 */
#include "engines/test/test_engine.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace engines {

// Splits on commas without trimming, so " stall" with a blank is not recognised. Known words only
// ever set a switch, so repeats are harmless, and an empty list leaves every switch false.
TestEngineSwitches ParseTestEngineSwitches(const std::string& list) {
  TestEngineSwitches s;
  std::stringstream words(list);
  std::string word;
  while (std::getline(words, word, ',')) {
    if (word == "fail-init") s.fail_init = true;
    if (word == "refuse-text") s.refuse_text = true;
    if (word == "refuse-annotations") s.refuse_annotations = true;
    if (word == "stall") s.stall = true;
  }
  return s;
}

int16_t TestEngine::SampleOf(char byte, int index) {
  // Example: 'H' (72) gives 72 * 64 = 4608, with even indices +4608 and odd ones -4608. The byte
  // is read unsigned, so the height is at most 255 * 64 = 16320 and fits in int16_t.
  const int height = static_cast<unsigned char>(byte) * 64;
  return static_cast<int16_t>(index % 2 == 0 ? height : -height);
}

int TestEngine::Initialize() { return switches_.fail_init ? -1 : 0; }

void TestEngine::Speak(const PositionedText& text) {
  if (switches_.stall) WaitForAbort();
  const int per_character = SamplesPerCharacter(Settings().OutputRate());
  std::vector<int16_t> samples(per_character);
  for (const PositionedChar& c : text) {
    if (std::isalpha(static_cast<unsigned char>(c.byte))) {
      const char symbol[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(c.byte))), 0};
      EmitPhoneme(symbol, c.position);
    }
    for (int i = 0; i < per_character; ++i) samples[i] = SampleOf(c.byte, i);
    EmitSamples(samples.data(), samples.size());
    // Reports the character consumed, and stops when Reach answers false, leaving the rest of the
    // text unspoken.
    if (!Reach(c.position + 1)) return;
  }
}

std::string TestEngine::SpellPhonemes(const PositionedText& text) {
  std::string letters;
  for (const PositionedChar& c : text) {
    if (std::isalpha(static_cast<unsigned char>(c.byte)))
      letters.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c.byte))));
    else if (c.byte == ' ')
      letters.push_back(' ');
  }
  return letters;
}

void TestEngine::OtherAnnotation(const Annotation& a) {
  if (!a.has_value) return;
  if (a.code == "xt") switches_.refuse_text = a.value != 0;
  if (a.code == "xa") switches_.refuse_annotations = a.value != 0;
  if (a.code == "xs") switches_.stall = a.value != 0;
}

}  // namespace engines
