/*
 * Checks ApplyOption against expectations built by hand. Each valid case applies its options in
 * order to default settings and compares the result, using ConverterSettings' ==, with the
 * defaults edited by a lambda; an empty lambda means the options leave the defaults as they are.
 * Invalid options must answer false and change nothing. The speech-library option is checked with
 * a real temporary file, since that option keeps a path only when the file exists.
 */
#include "converter/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace converter {
namespace {

using Change = std::function<void(ConverterSettings&)>;

struct ValidCase {
  std::vector<std::string> options;  // applied in order to the defaults
  Change expected;                   // the defaults changed by hand
};

// Covers short and long keys, letter case, blanks, "*" for voice values and every word set; a
// later option overrides an earlier one, as with "L=US" then "l=it".
TEST(OptionsTest, EveryOptionWithItsWordsRangesAndConversions) {
  const std::vector<ValidCase> cases = {
      {{"LINGUA=IT"}, [](auto&) {}},
      {{"L=US", "l=it"}, [](auto& s) { s.language = 0x50000; }},
      {{"/L=UK"}, [](auto& s) { s.language = 0x10001; }},
      {{" lingua = fr "}, [](auto& s) { s.language = 0x30000; }},
      {{"L=SP"}, [](auto& s) { s.language = 0x20000; }},
      {{"L=De"}, [](auto& s) { s.language = 0x40000; }},
      {{"L=PB"}, [](auto& s) { s.language = 0x70000; }},
      {{"L=us"}, [](auto& s) { s.language = 0x10000; }},
      {{"VOCE=8"}, [](auto& s) { s.voice = 8; }},
      {{"V=0"}, [](auto& s) { s.voice = 0; }},
      {{"VELOCITA=70"}, [](auto& s) { s.speed = 70; }},
      {{"VE=1297"}, [](auto& s) { s.speed = 1297; }},
      {{"VE=*"}, [](auto& s) { s.speed = -1; }},
      {{"TONALITA=40"}, [](auto& s) { s.pitch = 40; }},
      {{"TO=422"}, [](auto& s) { s.pitch = 422; }},
      {{"TO=100", "TO=*"}, [](auto& s) { s.pitch = -1; }},
      {{"VOLUME=*"}, [](auto& s) { s.volume = -1; }},
      {{"VO=1"}, [](auto& s) { s.volume = 656; }},
      {{"VO=50"}, [](auto& s) { s.volume = 32768; }},
      {{"VO=100"}, [](auto& s) { s.volume = 65535; }},
      {{"SAMPLE=8"}, [](auto& s) { s.sample_rate = 8000; }},
      {{"SA=8000"}, [](auto& s) { s.sample_rate = 8000; }},
      {{"SA=8", "SA=11"}, [](auto& s) { s.sample_rate = 11025; }},
      {{"SA=8", "SA=11025"}, [](auto& s) { s.sample_rate = 11025; }},
      {{"RESAMPLE=SI"}, [](auto& s) { s.resample = -1; }},
      {{"RS=on"}, [](auto& s) { s.resample = -1; }},
      {{"RS=S", "RS=off"}, [](auto& s) { s.resample = 0; }},
      {{"RS=8"}, [](auto& s) { s.resample = 8000; }},
      {{"RS=11"}, [](auto& s) { s.resample = 11025; }},
      {{"RS=12"}, [](auto& s) { s.resample = 12000; }},
      {{"RS=16"}, [](auto& s) { s.resample = 16000; }},
      {{"RS=22"}, [](auto& s) { s.resample = 22050; }},
      {{"RS=24"}, [](auto& s) { s.resample = 24000; }},
      {{"RS=32"}, [](auto& s) { s.resample = 32000; }},
      {{"RS=44"}, [](auto& s) { s.resample = 44100; }},
      {{"RS=48"}, [](auto& s) { s.resample = 48000; }},
      {{"RS=22050"}, [](auto& s) { s.resample = 22050; }},
      {{"RS=44100"}, [](auto& s) { s.resample = 44100; }},
      {{"BITRATE=8"}, [](auto& s) { s.bit_rate = 8; }},
      {{"BR=40"}, [](auto& s) { s.bit_rate = 40; }},
      {{"BR=56"}, [](auto& s) { s.bit_rate = 56; }},
      {{"BR=128"}, [](auto& s) { s.bit_rate = 128; }},
      {{"ID3TAG=S"}, [](auto& s) { s.id3_tag = true; }},
      {{"I3=si", "I3=N"}, [](auto& s) { s.id3_tag = false; }},
      {{"TIPOTESTO=DOS"}, [](auto& s) { s.text_kind = TextKind::kDos; }},
      {{"T=w"}, [](auto& s) { s.text_kind = TextKind::kWindows; }},
      {{"T=D", "T=auto"}, [](auto& s) { s.text_kind = TextKind::kAuto; }},
      {{"T=D", "T=A"}, [](auto& s) { s.text_kind = TextKind::kAuto; }},
      {{"DESTINAZIONE=/Libri/Audio"},
       [](auto& s) {
         s.destination = "/Libri/Audio";
         // Destination, fragments, groups and file prefix are the layout options, so each one also
         // sets layout_option_given.
         s.layout_option_given = true;
       }},
      {{"FRAMMENTI=1"},
       [](auto& s) {
         // FRAMMENTI counts kilobytes, so 1 becomes 1024.
         s.fragment_size = 1024;
         s.layout_option_given = true;
       }},
      {{"F=128"},
       [](auto& s) {
         // 128 * 1024 = 131072, the largest fragment size the option accepts.
         s.fragment_size = 131072;
         s.layout_option_given = true;
       }},
      {{"GRUPPI=5"},
       [](auto& s) {
         // 5 is the smallest group size; 4 appears among the refused options.
         s.group_size = 5;
         s.layout_option_given = true;
       }},
      {{"G=50", "G=off"}, [](auto& s) { s.layout_option_given = true; }},
      {{"G=N"}, [](auto& s) { s.layout_option_given = true; }},
      {{"NOMEFILE=cap è"},
       [](auto& s) {
         // The prefix is upper-cased and stays in UTF-8, unlike the marker line, which is stored
         // in Windows-1252.
         s.file_prefix = "CAP È";
         s.layout_option_given = true;
       }},
      {{"RIGAFRAMMENTA=--- taglio è ---"}, [](auto& s) { s.marker_line = "--- TAGLIO \xC8 ---"; }},
      {{"PAUSATESTA=250"}, [](auto& s) { s.head_pause = "`p500\r\n"; }},
      {{"PT=250", "PT=0"}, [](auto& s) { s.head_pause = ""; }},
      {{"PAUSACODA=5000"}, [](auto& s) { s.tail_pause = "\r\n`p10000\r\n"; }},
      {{"PC=0"}, [](auto& s) { s.tail_pause = ""; }},
      {{"PC=500"}, [](auto&) {}},
      {{"TITOLO=NO"}, [](auto& s) { s.speak_title = false; }},
      {{"PRIORITA=NORMALE"}, [](auto& s) { s.priority = PriorityClass::kNormal; }},
      {{"P=1"}, [](auto& s) { s.priority = PriorityClass::kNormal; }},
      {{"P=1", "P=bassa"}, [](auto& s) { s.priority = PriorityClass::kIdle; }},
      {{"P=1", "P=0"}, [](auto& s) { s.priority = PriorityClass::kIdle; }},
      {{"VERBOSITA=0"}, [](auto& s) { s.verbosity = 0; }},
      {{"VB=3"}, [](auto& s) { s.verbosity = 3; }},
      {{"CONFERMACANCELLA=OFF"}, [](auto& s) { s.confirm_delete = false; }},
      {{"CC=N", "CC=ON"}, [](auto&) {}},
      {{"AVVISIFINESTRA=si"}, [](auto& s) { s.message_windows = true; }},
      {{"AF=S", "AF=no"}, [](auto&) {}},
      {{"MP3DLL=/Opt/Lame/liblame_enc.so"},
       [](auto& s) { s.encoder_library = "/Opt/Lame/liblame_enc.so"; }},
      {{"MP3DLL=/x.so", "MP3DLL="}, [](auto& s) { s.encoder_library = "/x.so"; }},
      {{"VOXDLL=/no/such/libvox.so"}, [](auto&) {}},
      {{"VOXDLL="}, [](auto&) {}},
  };
  for (const ValidCase& c : cases) {
    // Each case starts from a fresh default object, so no case carries over into the next.
    ConverterSettings actual;
    for (const std::string& option : c.options) {
      // Each option must be accepted on its own; the message names the one that failed.
      EXPECT_TRUE(ApplyOption(option, actual)) << option;
    }
    ConverterSettings expected;
    c.expected(expected);
    // Comparing the whole settings also catches a change to any field the case did not expect.
    EXPECT_TRUE(actual == expected) << ::testing::PrintToString(c.options);
  }
}

TEST(OptionsTest, InvalidOptionsAreRefusedAndChangeNothing) {
  // These include a key made of blanks (" =IT"), a blank value ("V= "), yes words for groups, a
  // prefix holding "/", a number past the 64-bit range and a byte that is not UTF-8. The last one
  // has a NUL inside the key and is built with an explicit length of 7, because a C string would
  // end at the NUL.
  const std::vector<std::string> invalid = {
      "", "/", "LINGUA", "=IT", "/=IT", " =IT", "XYZ=1", "LINGUAGGIO=IT", "L=EN", "L=",
      "VOCE=9", "V=-1", "V=uno", "V=1.5", "V= ", "VE=69", "VE=1298", "VE=**", "TO=39",
      "TO=423", "VO=0", "VO=101", "SA=22", "SA=16000", "SA=S", "RS=22051", "RS=0", "RS=X",
      "BR=24", "BR=0", "BR=S", "I3=1", "I3=", "T=X", "T=", "F=0", "F=129", "F=", "G=S", "G=SI",
      "G=4", "G=51", "G=0", "NF=../a", "PT=-1", "PT=5001", "PC=abc", "TI=?", "P=2", "P=ALTA",
      "VB=4", "VB=-1", "CC=X", "AF=", "TEST=S", "VE=12345678901234567890",
      std::string("L=IT\xFF"), std::string("V\0E=100", 7),
  };
  for (const std::string& option : invalid) {
    ConverterSettings settings;
    // Settings start with speed away from its default, and after each refusal they must still
    // equal that state.
    settings.speed = 300;
    ConverterSettings before = settings;
    EXPECT_FALSE(ApplyOption(option, settings)) << option;
    // Equality holds because a refused handler only ever wrote to ApplyOption's copy.
    EXPECT_TRUE(settings == before) << option;
  }
}

TEST(OptionsTest, SpeechLibraryIsTakenOnlyWhenTheFileExists) {
  // The file name carries the process id, so parallel runs do not share it; the file must exist
  // for the option to keep the path.
  std::string path = std::filesystem::temp_directory_path() /
                     ("Vox_Options_" + std::to_string(::getpid()) + ".so");
  std::ofstream(path) << "x";
  ConverterSettings settings;
  // Blanks around the path are trimmed before the existence check.
  EXPECT_TRUE(ApplyOption("VOXDLL= " + path + " ", settings));
  EXPECT_EQ(settings.speech_library, path);  // letter case kept
  EXPECT_TRUE(settings.speech_library_explicit);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace converter
