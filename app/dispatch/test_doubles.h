// Test doubles shared by the dispatch tests: a cue service and a dialog
// interface that record what the program played and asked.
#pragma once

#include <string>
#include <vector>

#include "app/core/dialogs.h"
#include "audio/cues.h"

namespace app {

class RecordingCues : public audio::Cues {
 public:
  void Tone(audio::CueKind kind, int wave_form, double hz) override {
    if (kind == audio::CueKind::kProgress) progress_hz.push_back(hz);
    last_wave_form = wave_form;
  }
  void File(audio::CueKind, const std::string&) override {}
  void Beep(audio::CueKind) override {}
  int Volume() const override { return volume_; }
  void SetVolume(int volume) override { volume_ = volume; }
  void Affirmative() override {}
  void Negative() override {}
  void EndOfCopy() override { ++end_of_copy; }

  std::vector<double> progress_hz;
  int last_wave_form = 0;
  int end_of_copy = 0;

 private:
  int volume_ = 4;
};

// Answers questions from a list (then kCancel) and keeps every text shown.
class RecordingDialogs : public Dialogs {
 public:
  Answer Ask(const Question& question) override {
    asked.push_back(question.text);
    if (question.buttons == Buttons::kOk) return Answer::kOk;
    if (answers.empty()) return Answer::kCancel;
    const Answer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  int DialogoEntrada(const std::string&, const std::string&, std::string&) override { return kEntradaCancelada; }

  std::vector<Answer> answers;
  std::vector<std::string> asked;
};

}  // namespace app
