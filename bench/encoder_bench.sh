#!/bin/bash
# Encoder throughput against the lame command-line encoder on the same PCM:
# Spanish speech from espeak-ng at the converter's synthesis rate (11025 Hz),
# encoded mono at 32 kbit/s. Reports audio seconds per CPU second of each.
#   bench/encoder_bench.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
text=${ORB_BENCH_TEXT:-$root/../shared/corpus/texts/es_trafalgar_galdos.utf8.txt}
[ -f "$text" ] || { echo "no Spanish text at $text (set ORB_BENCH_TEXT)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

head -c 100000 "$text" > "$work/text.txt"
espeak-ng -v es -w "$work/speech22.wav" -f "$work/text.txt"
# The converter's speech arrives at 11025 Hz: bring the engine's 22050 Hz
# there once, at a high bit rate, so both encoders get the same samples.
lame --silent -m m -b 128 --resample 11.025 "$work/speech22.wav" "$work/hq.mp3"
lame --silent --decode "$work/hq.mp3" "$work/speech11.wav" 2>/dev/null

"$build/bin/encoder_bench" "$work/speech11.wav" "$work/ours.mp3" 32
audio=$(awk -v bytes="$(stat -c %s "$work/speech11.wav")" 'BEGIN { printf "%.1f", (bytes - 44) / 2 / 11025 }')
for quality in "" "-q 7"; do
  cpu=$( { /usr/bin/time -f "%U %S" lame --silent -m m -b 32 $quality "$work/speech11.wav" "$work/cli.mp3"; } 2>&1 | awk '{ print $1 + $2 }')
  awk -v a="$audio" -v c="$cpu" -v q="${quality:-default quality}" \
    'BEGIN { printf "lame CLI (%s): %.1f s of audio in %.3f CPU s = %.0f audio s per CPU s\n", q, a, c, a / c }'
done
