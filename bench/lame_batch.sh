#!/bin/bash
# The MP3 reduction batch against a shell loop running the same lame
# commands one after another, on the 56 MP3 files of a DAISY book; and the
# reading time of that folder (lengths from the frames) against
# gst-discoverer-1.0 run on each file. Each side runs three times, the
# median counts. Prints the times and the ratios (above 1: ours is faster).
# Cue tones go to no device (ORBALINE_ALSA_DEVICE unset to a missing one),
# so the batch's time is lame's and the batch's own.
# Usage: bench/lame_batch.sh [build dir] [book folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
book=${2:-$root/../shared/corpus/daisy/es-amis-ayuda}
driver="$root/$build/bin/lame_batch_bench"
[ -x "$driver" ] || { echo "build $build first (lame_batch_bench not found)"; exit 1; }
[ -d "$book" ] || { echo "no book at $book"; exit 1; }
command -v gst-discoverer-1.0 >/dev/null || { echo "gst-discoverer-1.0 missing (gstreamer1.0-plugins-base-apps)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/origin" "$work/loop" "$work/program/Temp"
cp "$book"/*.mp3 "$work/origin/"
chmod u+w "$work/origin"/*
count=$(ls "$work/origin"/*.mp3 | wc -l)
export ORBALINE_ALSA_DEVICE=no_such_alsa_device

ms() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }'; }

shell_loop() {
  for f in "$work/origin"/*.mp3; do
    lame --quiet -q1 -b 8 "$f" "$work/loop/$(basename "$f")" 2>>"$work/loop.log"
  done
}
discover_each() {
  for f in "$work/origin"/*.mp3; do gst-discoverer-1.0 "$f"; done
}

loop_runs=() batch_runs=() disc_runs=() len_runs=()
for i in 1 2 3; do
  rm -f "$work/loop"/* "$work/program/Temp"/*
  loop_runs+=("$(ms shell_loop)")
  read -r batch_ms failures < <("$driver" reduce "$work/origin" "$work/program/")
  [ "$failures" = 0 ] || { echo "the batch reported failures"; exit 1; }
  [ "$(ls "$work/program/Temp"/*.mp3 | wc -l)" = "$count" ] || { echo "the batch left files out"; exit 1; }
  batch_runs+=("$batch_ms")
  disc_runs+=("$(ms discover_each)")
  read -r len_ms seconds < <("$driver" length "$work/origin")
  len_runs+=("$len_ms")
done
loop_ms=$(median "${loop_runs[@]}") batch_ms=$(median "${batch_runs[@]}")
disc_ms=$(median "${disc_runs[@]}") len_ms=$(median "${len_runs[@]}")
echo "reduction of $count MP3 files: shell loop ${loop_ms} ms, batch ${batch_ms} ms," \
  "batch time over loop time $(ratio "$batch_ms" "$loop_ms")x"
echo "reading time of $count files (${seconds} s of sound): gst-discoverer-1.0 per file ${disc_ms} ms," \
  "frames ${len_ms} ms, speed ratio $(ratio "$disc_ms" "$len_ms")x (load: $(cut -d' ' -f1-3 /proc/loadavg))"
