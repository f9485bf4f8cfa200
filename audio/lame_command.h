// lame's command lines, built in one place and translated in one place for
// the lame this system runs.
//
// Every part of the program that runs lame builds a ComandoLame: the program
// found at start-up, the options in the order and spelling the program has
// always used, the input and the output. Linea() is that command as text
// (what "Error al ejecutar " names and the tools counter looks at); the
// pieces stay apart, so names holding blanks or double quotes are never
// split again.
//
// TraducirLame turns it into what actually runs:
//  - "--priority" and its value are dropped (this lame refuses them);
//  - an MP3 input decoded into a ".wav" output gets "--decode" (without it
//    lame would write MP3 data into the ".wav");
//  - lame writes "<output>.part", and its messages go to the log file;
//    ConcluirLame renames the part over the output only when lame succeeded
//    and left a whole file, so a failed run never leaves a cut file, nor
//    replaces a good one.
// What it does not know: how the process is started or waited for.
#pragma once

#include <string>
#include <vector>

#include "platform/process_starter.h"

namespace audio {

struct ComandoLame {
  std::string programa;
  std::vector<std::string> opciones;
  std::string entrada;
  std::string salida;

  // The program and both files in double quotes, the options between.
  std::string Linea() const;
};

// MP3 size reduction: " --quiet --priority 2 -q1 -b 8" to an eighth,
// " --quiet --priority 2 -q5 -b 16" to a quarter (`a_un_cuarto`).
ComandoLame ComandoReduccion(const std::string& programa, bool a_un_cuarto, const std::string& entrada,
                             const std::string& salida);
// Sound format change: the two files only; the extensions say which way.
ComandoLame ComandoFormato(const std::string& programa, const std::string& entrada, const std::string& salida);

inline constexpr char kExtensionParte[] = ".part";

struct LameTraducido {
  platform::ProcessSpec spec;
  std::string parte;   // where lame writes
  std::string salida;  // where the result goes once whole
};

// `registro`: the file receiving lame's messages (Temp/lame.log).
LameTraducido TraducirLame(const ComandoLame& comando, const std::string& registro);

// After lame has ended with `exit_code` (-1: ended by a signal): renames the
// part over the output when lame exited 0 and the part is a whole file of
// its kind, and answers true; otherwise removes the part, leaves the output
// as it was, and answers false.
bool ConcluirLame(const LameTraducido& lame, int exit_code);

}  // namespace audio
