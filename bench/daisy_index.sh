#!/bin/bash
# Reading a DAISY book (both reference passes) and building its reading
# index, against `xmllint --noout --nonet` parsing the same NCC and SMIL
# files, on generated flat books of 1 000 and 10 000 SMIL files (10 clips
# each, headings h1-h3, a page every fifth SMIL file, empty sound files).
# Prints the times and the ratios: ours over xmllint's (aim: 1 or less) and
# 10 000 over 1 000 for each (aim: 12 or less). "scan" is the index build
# without its files; "build" adds writing them safely (each flushed to disk
# before it replaces the old one), a fixed cost of about fifteen disk flushes.
# Usage: bench/daisy_index.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
driver="$root/$build/bin/daisy_index_bench"
[ -x "$driver" ] || { echo "build $build first (daisy_index_bench not found)"; exit 1; }
command -v xmllint > /dev/null || { echo "xmllint is needed (package libxml2-utils)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ms() {  # wall time in ms of the best of three runs of the command
  local best=0 start end t
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$@" > "$work/out"
    end=$(date +%s%N)
    t=$(( (end - start) / 1000000 ))
    if [ "$best" -eq 0 ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }'; }

declare -A read_ms scan_ms build_ms xml_ms
for n in 1000 10000; do
  lib="$work/lib$n"
  "$driver" make "$lib" "$n"
  book="$lib/book"
  xml_ms[$n]=$(cd "$book" && ms xmllint --noout --nonet ncc.html s*.smil)
  read_ms[$n]=$(ms "$driver" read "$book")
  echo "  read:  $(cat "$work/out")"
  scan_ms[$n]=$(ms "$driver" scan "$book")
  build_ms[$n]=$(ms "$driver" build "$lib")
  echo "  build: $(cat "$work/out")"
  echo "$n SMIL files: xmllint ${xml_ms[$n]} ms, reading ${read_ms[$n]} ms, scan ${scan_ms[$n]} ms, index build ${build_ms[$n]} ms"
  echo "  ratio reading/xmllint $(ratio "${read_ms[$n]}" "${xml_ms[$n]}"), scan/xmllint $(ratio "${scan_ms[$n]}" "${xml_ms[$n]}"), build/xmllint $(ratio "${build_ms[$n]}" "${xml_ms[$n]}")"
done
echo "10 000 over 1 000: reading $(ratio "${read_ms[10000]}" "${read_ms[1000]}"), scan $(ratio "${scan_ms[10000]}" "${scan_ms[1000]}"), build $(ratio "${build_ms[10000]}" "${build_ms[1000]}"), xmllint $(ratio "${xml_ms[10000]}" "${xml_ms[1000]}")"
