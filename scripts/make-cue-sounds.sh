#!/bin/bash
# Writes the program's own cue sounds (short 16-bit mono WAV files, 22050 Hz)
# into app/resources/accesori/sonidos, where the sounds dialog lists them.
# Needs sox. The output is the same byte for byte on every run (no dither).
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/app/resources/accesori/sonidos
mkdir -p "$out"

# note <file> <seconds> <frequency>: one soft-edged sine note.
note() {
  sox -D -n -r 22050 -c 1 -b 16 "$1" synth "$2" sine "$3" fade q 0.005 "$2" 0.04 vol 0.5
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Affirmative: a rising fifth.
note "$tmp/a1.wav" 0.08 659.26
note "$tmp/a2.wav" 0.12 987.77
sox -D "$tmp/a1.wav" "$tmp/a2.wav" "$out/afirmativo.wav"

# Negative: a falling minor third, lower and a little longer.
note "$tmp/n1.wav" 0.10 392.00
note "$tmp/n2.wav" 0.16 329.63
sox -D "$tmp/n1.wav" "$tmp/n2.wav" "$out/negativo.wav"

# End of a copy: a rising major arpeggio.
note "$tmp/f1.wav" 0.09 523.25
note "$tmp/f2.wav" 0.09 659.26
note "$tmp/f3.wav" 0.09 783.99
note "$tmp/f4.wav" 0.22 1046.50
sox -D "$tmp/f1.wav" "$tmp/f2.wav" "$tmp/f3.wav" "$tmp/f4.wav" "$out/fin_copia.wav"

# A single soft bell-like ping, usable for any of the three.
sox -D -n -r 22050 -c 1 -b 16 "$out/campana.wav" synth 0.35 sine 1318.51 sine 2637.02 \
  remix 1,2 fade q 0.003 0.35 0.3 vol 0.4

ls -l "$out"
