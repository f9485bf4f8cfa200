#!/bin/bash
# Reading a DAISY book (both reference passes) and building its reading
# index, against `xmllint --noout --nonet` parsing the same NCC and SMIL
# files, on generated flat books of 1 000 and 10 000 SMIL files (10 clips
# each, headings h1-h3, a page every fifth SMIL file, empty sound files).
# Prints the times and the ratios: ours over xmllint's (aim: 1 or less) and
# 10 000 over 1 000 for each (aim: 12 or less). "scan" is the index build
# without its files; "build" adds writing them safely (each flushed to disk
# before it replaces the old one), a fixed cost of about fifteen disk flushes.
# The ratios are of processor time (user + system, best of three), which the
# other programs sharing the machine do not change; wall times, which they
# do, are shown beside them.
# The conversion to an MP3 folder is timed the same way: the NCC merge, and
# the copy list (reading, names, the foreign-files check) without copying.
# Usage: bench/daisy_index.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
driver="$root/$build/bin/daisy_index_bench"
[ -x "$driver" ] || { echo "build $build first (daisy_index_bench not found)"; exit 1; }
mp3="$root/$build/bin/daisy_mp3_bench"
[ -x "$mp3" ] || { echo "build $build first (daisy_mp3_bench not found)"; exit 1; }
command -v xmllint > /dev/null || { echo "xmllint is needed (package libxml2-utils)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ms CMD...: "<processor ms> <wall ms>", each the best of three runs of CMD
# (its output in $work/out).
ms() {
  local TIMEFORMAT='%3R %3U %3S' t cpu=0 wall=0
  for _ in 1 2 3; do
    t=$( { time "$@" > "$work/out" 2> /dev/null; } 2>&1)
    read -r cpu wall <<< "$(awk -v c="$cpu" -v w="$wall" '{
      t = int(($2 + $3) * 1000 + 0.5); r = int($1 * 1000 + 0.5)
      if (c == 0 || t < c) c = t; if (w == 0 || r < w) w = r; print c, w }' <<< "$t")"
  done
  echo "$cpu $wall"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }'; }

declare -A read_ms scan_ms build_ms xml_ms merge_ms copy_ms wall
for n in 1000 10000; do
  lib="$work/lib$n"
  "$driver" make "$lib" "$n"
  book="$lib/book"
  read -r xml_ms[$n] wall[x$n] <<< "$(cd "$book" && ms xmllint --noout --nonet ncc.html s*.smil)"
  read -r read_ms[$n] wall[r$n] <<< "$(ms "$driver" read "$book")"
  echo "  read:  $(cat "$work/out")"
  read -r scan_ms[$n] wall[s$n] <<< "$(ms "$driver" scan "$book")"
  read -r build_ms[$n] wall[b$n] <<< "$(ms "$driver" build "$lib")"
  echo "  build: $(cat "$work/out")"
  read -r merge_ms[$n] wall[m$n] <<< "$(ms "$mp3" merge "$book" "$work/tmpncc$n.html")"
  read -r copy_ms[$n] wall[c$n] <<< "$(ms "$mp3" copy "$book" "$work/dest$n")"
  echo "  copy list: $(cat "$work/out"); merge ${merge_ms[$n]} (${wall[m$n]}), copy list ${copy_ms[$n]} (${wall[c$n]})"
  echo "  ratio merge/xmllint $(ratio "${merge_ms[$n]}" "${xml_ms[$n]}"), copy list/xmllint $(ratio "${copy_ms[$n]}" "${xml_ms[$n]}")"
  echo "$n SMIL files, processor ms (wall ms): xmllint ${xml_ms[$n]} (${wall[x$n]}), reading ${read_ms[$n]} (${wall[r$n]}), scan ${scan_ms[$n]} (${wall[s$n]}), index build ${build_ms[$n]} (${wall[b$n]})"
  echo "  ratio reading/xmllint $(ratio "${read_ms[$n]}" "${xml_ms[$n]}"), scan/xmllint $(ratio "${scan_ms[$n]}" "${xml_ms[$n]}"), build/xmllint $(ratio "${build_ms[$n]}" "${xml_ms[$n]}")"
done
echo "10 000 over 1 000: reading $(ratio "${read_ms[10000]}" "${read_ms[1000]}"), scan $(ratio "${scan_ms[10000]}" "${scan_ms[1000]}"), build $(ratio "${build_ms[10000]}" "${build_ms[1000]}"), xmllint $(ratio "${xml_ms[10000]}" "${xml_ms[1000]}"), merge $(ratio "${merge_ms[10000]}" "${merge_ms[1000]}"), copy list $(ratio "${copy_ms[10000]}" "${copy_ms[1000]}")"
