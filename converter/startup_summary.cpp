/*
 * Prints every setting in use and the job list, one labelled line per group of values, as a CR LF
 * text. Small helpers format booleans as SI or NO, voice values with "*" for keep-own, the
 * language in hex, and pause texts on one line.
 */
#include "converter/startup_summary.h"

#include <cstdio>

#include "converter/banner.h"

namespace converter {
namespace {

const char* YesNo(bool b) { return b ? "SI" : "NO"; }

// Negative values, such as the -1 meaning "keep the voice's own value", are shown as "*".
std::string VoiceValue(int v) { return v < 0 ? "*" : std::to_string(v); }

std::string Hex(int32_t v) {
  char buffer[16];
  // The unsigned cast prints the identifier as hexadecimal digits; for example 0x50000 is printed
  // as "0x50000".
  std::snprintf(buffer, sizeof buffer, "0x%X", static_cast<unsigned>(v));
  return buffer;
}

// Pause texts hold CR LF; shown in one line.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    // CR and LF in pause texts are shown as the escapes \r and \n so each summary line stays
    // whole.
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

}  // namespace

void PrintStartupSummary(ConverterSettings& s, const JobList& job, std::ostream& out) {
  // Only the banner depends on verbosity; the summary itself is always printed.
  if (s.verbosity > 0) PrintBanner(s, out);
  out << "Impostazioni in uso:\r\n"
      << "  sintesi vocale: " << s.speech_library << "\r\n"
      << "  codifica MP3: " << s.encoder_library << "\r\n"
      << "  lingua " << Hex(s.language) << ", voce " << s.voice << ", velocita' "
      << VoiceValue(s.speed) << ", tonalita' " << VoiceValue(s.pitch) << ", volume "
      << VoiceValue(s.volume) << "\r\n"
      << "  campionamento " << s.sample_rate << " Hz, resampling " << s.resample
      << ", bitrate " << s.bit_rate << " kbit/s, ID3 " << YesNo(s.id3_tag) << "\r\n"
      << "  tipo testo " << static_cast<int>(s.text_kind) << ", frammenti " << s.fragment_size
      << " byte, gruppi " << s.group_size << ", titoli " << YesNo(s.speak_title) << "\r\n"
      << "  nome file \"" << s.file_prefix << "\", riga frammentazione \"" << s.marker_line
      << "\"\r\n"
      << "  pausa in testa \"" << OneLine(s.head_pause) << "\", in coda \""
      << OneLine(s.tail_pause) << "\"\r\n"
      << "  priorita' 0x" << std::hex << static_cast<int>(s.priority) << std::dec
      << ", verbosita' " << s.verbosity << ", conferma cancellazione "
      << YesNo(s.confirm_delete) << ", avvisi in finestra " << YesNo(s.message_windows)
      << "\r\n"
      << "  prova " << YesNo(s.test_mode) << ", ripresa " << YesNo(s.resume) << "\r\n"
      << "Lavoro: destinazione " << job.destination << ", frammenti " << job.fragment_size
      << ", gruppi " << job.group_size << "\r\n";
  for (size_t i = 0; i < job.files.size(); ++i) {
    out << "  " << job.files[i];
    // Only the first file can carry a position, since it is the file in hand.
    if (i == 0 && job.position) {
      out << " (posizione " << job.position->offset << ", frammento " << job.position->fragment
          << ")";
    }
    out << "\r\n";
  }
}

}  // namespace converter
