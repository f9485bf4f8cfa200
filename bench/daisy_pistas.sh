#!/bin/bash
# The clip-exact DAISY export (one decode with libmpg123, encoding with
# libmp3lame on a second thread, no temporary WAV files) against the lame
# command alone doing the same work: `lame --decode` of every audio file of
# the book to WAV, then `lame` of each WAV to MP3 at the source's rate and
# bit rate. Default book: en-saveasdaisy-manual (35 MP3 files, 46 minutes).
# Each side runs three times, the median counts. Prints both times and the
# ratio (above 1: the export is faster).
# Usage: bench/daisy_pistas.sh [build dir] [book folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
book=${2:-$root/../shared/corpus/daisy3/en-saveasdaisy-manual}
driver="$root/$build/bin/daisy_pistas_bench"
[ -x "$driver" ] || { echo "build $build first (daisy_pistas_bench not found)"; exit 1; }
[ -d "$book" ] || { echo "no book at $book"; exit 1; }
command -v lame >/dev/null || { echo "lame missing"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The audio files the SMIL files play (the book's resource sounds left out).
mapfile -t sounds < <(grep -oh 'src="[^"]*\.mp3"' "$book"/*.smil | sed 's/src="//; s/"$//' | sort -u)

ms() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }'; }

lame_pair() {
  mkdir -p "$work/lame"
  for f in "${sounds[@]}"; do
    lame --quiet --decode "$book/$f" "$work/lame/${f%.mp3}.wav"
    lame --quiet -b 32 "$work/lame/${f%.mp3}.wav" "$work/lame/$f"
    rm -f "$work/lame/${f%.mp3}.wav"
  done
}

lame_runs=() ours_runs=()
for i in 1 2 3; do
  rm -rf "$work/lame" "$work/tracks"
  lame_runs+=("$(ms lame_pair)")
  read -r ours_ms tracks messages < <("$driver" "$book" "$work/tracks")
  [ "$tracks" -gt 0 ] || { echo "the export made no track"; exit 1; }
  ours_runs+=("$ours_ms")
done
lame_ms=$(median "${lame_runs[@]}") ours_ms=$(median "${ours_runs[@]}")
echo "clip export of $(basename "$book") (${#sounds[@]} files, $tracks tracks, $messages messages): ${ours_ms} ms;" \
  "lame --decode then lame per file: ${lame_ms} ms; speed ratio $(ratio "$lame_ms" "$ours_ms")x" \
  "(load: $(cut -d' ' -f1-3 /proc/loadavg))"
