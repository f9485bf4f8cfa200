/*
 * Checks SoundsForm against the settings record: the frequency table, the lines shown for a
 * record, what moving plays, that only moved lists are stored, and the folder listing together
 * with a write that must fail. The tests build the form directly and use no widgets, and
 * TestFolder supplies real files on disk.
 */
#include "app/settings/sounds_form.h"

#include <gtest/gtest.h>

#include "app/core/test_folder.h"

namespace app {
namespace {

TEST(SoundsFormTest, FrequenciesRunInSemitonesFrom110) {
  std::vector<int> hz = SoundsForm::Frequencies();
  ASSERT_EQ(hz.size(), 61u);
  // The first entry already includes one step: 103.826 × 1.0594631 rounds to 110.
  EXPECT_EQ(hz[0], 110);
  EXPECT_EQ(hz[12], 220);
  EXPECT_EQ(hz[24], 440);
  EXPECT_EQ(hz[36], 880);
  EXPECT_EQ(hz[60], 3520);
  for (size_t i = 1; i < hz.size(); ++i) EXPECT_GT(hz[i], hz[i - 1]) << i;
}

TEST(SoundsFormTest, LinesShownForTheRecord) {
  Ajustes a;
  a.SonNeg = "no.wav";
  a.SonFinCopia = "FIN.WAV";
  // 1000 is not in the table, so the shown line falls back to 24, which is 440 Hz.
  a.fSonDefNeg = 1000;  // stored by hand, not a line of the list
  SoundsForm form(a, {"fin.wav", "no.wav", "si.wav"}, "/s/");
  EXPECT_EQ(form.Selected(SoundList::kAfirm), 0);  // empty: the first line
  EXPECT_EQ(form.Selected(SoundList::kNeg), 1);
  EXPECT_EQ(form.Selected(SoundList::kFinCopia), 0);
  EXPECT_EQ(form.Selected(SoundList::kOnda), 0);
  EXPECT_EQ(form.Selected(SoundList::kVolumen), 3);
  EXPECT_EQ(form.Selected(SoundList::kFrecAfirm), 36);
  EXPECT_EQ(form.Selected(SoundList::kFrecNeg), 24);
  EXPECT_EQ(form.Lines(SoundList::kVolumen), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // With no files, every file list reports -1.
  EXPECT_EQ(SoundsForm(a, {}, "/s/").Selected(SoundList::kAfirm), -1);
}

TEST(SoundsFormTest, MovingPlaysTheLineAndOnlyMovedListsAreStored) {
  Ajustes a;
  a.fSonDefNeg = 1000;
  SoundsForm form(a, {"fin.wav", "no.wav", "si.wav"}, "/s/");

  SoundPreview file = form.Select(SoundList::kNeg, 1);
  EXPECT_EQ(file.file, "/s/no.wav");
  form.Select(SoundList::kOnda, 2);
  SoundPreview volume = form.Select(SoundList::kVolumen, 0);
  EXPECT_EQ(volume.file, "");
  EXPECT_EQ(volume.wave_form, 3);
  EXPECT_EQ(volume.volume, 1);
  EXPECT_EQ(volume.hz, 880);
  SoundPreview tone = form.Select(SoundList::kFrecAfirm, 99);  // clamped to the last line
  EXPECT_EQ(tone.hz, 3520);

  form.Store(a);
  EXPECT_EQ(a.SonNeg, "no.wav");
  EXPECT_EQ(a.SonDef, 3);
  EXPECT_EQ(a.VolSonDef, 1);
  EXPECT_EQ(a.fSonDefAfirm, 3520);
  EXPECT_EQ(a.SonAfirm, "");        // never moved: still the generated tone
  EXPECT_EQ(a.SonFinCopia, "");
  EXPECT_EQ(a.fSonDefNeg, 1000);    // never moved: not the line shown
}

TEST(SoundsFormTest, FolderListingAndAFileNameThatCannotBeStored) {
  TestFolder folder;
  folder.Write("sonidos/si.wav", "RIFF");
  folder.Write("sonidos/aviso.mp3", "ID3");
  folder.Write("sonidos/.oculto.wav", "RIFF");
  // The newline in this name stays through the listing, which sorts it between "aviso.mp3" and
  // "si.wav".
  folder.Write("sonidos/mal\nnombre.wav", "RIFF");
  std::vector<std::string> files = SoundFilesIn(folder.File("sonidos"));
  EXPECT_EQ(files, (std::vector<std::string>{"aviso.mp3", "mal\nnombre.wav", "si.wav"}));

  const std::string ini = folder.Write("orbaline.ini", "[Varios]\nSonAfirm=si.wav\n");
  Ajustes a;
  SoundsForm form(a, files, folder.Path() + "sonidos/");
  form.Select(SoundList::kAfirm, 1);
  form.Store(a);
  // WriteSettings refuses the value that holds a newline, so the file keeps its exact bytes.
  EXPECT_FALSE(WriteSettings(ini, SoundWrites(a)));
  EXPECT_EQ(folder.Read("orbaline.ini"), "[Varios]\nSonAfirm=si.wav\n");
}

}  // namespace
}  // namespace app
