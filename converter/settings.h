// The converter's settings record: filled with the defaults below, then by
// the settings file, then by the command line, and when a conversion is
// resumed partly by the restore file. Later sources overwrite earlier ones
// field by field.
#pragma once

#include <cstdint>
#include <string>

namespace converter {

// Speech library language-dialect identifiers (language << 16 | dialect).
inline constexpr int32_t kLanguageItalian = 0x50000;

// kUtf8 is only ever found by the automatic judgement, never set by option.
enum class TextKind { kAuto = 0, kWindows = 1, kDos = 2, kUtf8 = 3 };

// Process priority classes, with the numbers the settings have always used.
enum class PriorityClass { kIdle = 0x40, kNormal = 0x20 };

// The speech library's pause annotation for `ms` milliseconds: back-quote,
// "p", the number in decimal.
std::string PauseAnnotation(int ms);

struct ConverterSettings {
  // Paths are native UTF-8 and keep their letter case.
  std::string encoder_library;                // MP3DLL; program folder + "liblame_enc.so"
  std::string speech_library = "libvox.so";  // VOXDLL; relative to the current directory
  bool speech_library_explicit = false;      // VOXDLL named an existing file

  int32_t language = kLanguageItalian;  // LINGUA, L
  int voice = 0;                        // VOCE, V: 0 keeps the active voice, 1..8 a stored one
  int speed = 200;                      // VELOCITA, VE; -1 keeps the voice's own value
  int pitch = -1;                       // TONALITA, TO; -1 keeps the voice's own value
  int volume = 65535;                   // VOLUME, VO: 1..65535; -1 keeps the voice's own value
  int sample_rate = 11025;              // SAMPLE, SA: 8000 or 11025
  int resample = 0;                     // RESAMPLE, RS: 0 none, -1 upsample x4, else output Hz
  int bit_rate = 48;                    // BITRATE, BR: kbit/s
  bool id3_tag = false;                 // ID3TAG, I3
  TextKind text_kind = TextKind::kAuto;  // TIPOTESTO, T

  std::string destination = "./";  // DESTINAZIONE, D; absolute with a trailing "/" after start-up
  int group_size = 0;              // GRUPPI, G: 0 no grouping, else 5..50 MP3 files per folder
  int fragment_size = 16384;       // FRAMMENTI, F: bytes
  std::string file_prefix;         // NOMEFILE, NF: upper-cased UTF-8 (part of file names)
  std::string marker_line;         // RIGAFRAMMENTA, RF: upper-cased Windows-1252; empty = none
  std::string head_pause;          // PAUSATESTA, PT: annotation + CR LF; empty = none
  std::string tail_pause = "\r\n" + PauseAnnotation(1000) + "\r\n";  // PAUSACODA, PC

  bool speak_title = true;                      // TITOLO, TI
  PriorityClass priority = PriorityClass::kIdle;  // PRIORITA, P
  int verbosity = 2;                            // VERBOSITA, VB: 0..3
  bool confirm_delete = true;                   // CONFERMACANCELLA, CC
  bool message_windows = false;                 // AVVISIFINESTRA, AF

  bool test_mode = false;            // switch /TEST
  bool resume = false;               // switches /RIPRENDI, /R
  bool layout_option_given = false;  // D, F, G or NF given on the command line
  bool banner_printed = false;

  bool operator==(const ConverterSettings&) const = default;
};

}  // namespace converter
