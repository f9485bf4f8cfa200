#!/bin/bash
# Catalogue conversion and opening on generated numbered catalogues of
# 10 000 and 100 000 entries (about 3 and 30 MB), against
#   LC_ALL=C grep -a -e 'Título:' -e 'Autor/es:' -e 'N.Obra BIFLOS:'
# over the same file (the markers in Windows-1252, as the file holds them).
# Prints the times and the ratios: conversion over grep (aim: 10 or less),
# 100 000 over 10 000 for conversion and opening (aim: below 15, linear),
# and one author's works against one grep of the raw file (aim: below 1).
# The ratios are of processor time (user + system, best of three), which the
# other programs sharing the machine do not change; wall times beside them.
# Usage: bench/catalogue.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
driver="$root/$build/bin/catalogue_bench"
[ -x "$driver" ] || { echo "build $build first (catalogue_bench not found)"; exit 1; }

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

titulo=$'T\xedtulo:'
declare -A grep_ms conv_ms open_ms search wall
for n in 10000 100000; do
  file="$work/cat$n.txt"
  "$driver" make "$file" "$n"
  read -r grep_ms[$n] wall[g$n] <<< "$(LC_ALL=C ms grep -a -e "$titulo" -e 'Autor/es:' -e 'N.Obra BIFLOS:' "$file")"
  read -r conv_ms[$n] wall[c$n] <<< "$(ms "$driver" convert "$file" "$work/cat$n.dc")"
  echo "  conversion: $(cat "$work/out")"
  read -r open_ms[$n] wall[o$n] <<< "$(ms "$driver" open "$work/cat$n.dc")"
  echo "  opening: $(cat "$work/out")"
  search[$n]=$(sed -n 's/.*author search \([0-9.]*\) ms.*/\1/p' "$work/out")
  echo "$n entries ($(( $(stat -c %s "$file") / 1024 )) KB), processor ms (wall ms): grep ${grep_ms[$n]} (${wall[g$n]}), conversion ${conv_ms[$n]} (${wall[c$n]}), opening ${open_ms[$n]} (${wall[o$n]}), one author's works ${search[$n]}"
  echo "  ratio conversion/grep $(ratio "${conv_ms[$n]}" "${grep_ms[$n]}"), opening/grep $(ratio "${open_ms[$n]}" "${grep_ms[$n]}"), author search/grep $(awk -v a="${search[$n]}" -v b="${grep_ms[$n]}" 'BEGIN { if (b < 1) b = 1; printf "%.3f", a / b }')"
done
echo "100 000 over 10 000: conversion $(ratio "${conv_ms[100000]}" "${conv_ms[10000]}"), opening $(ratio "${open_ms[100000]}" "${open_ms[10000]}"), grep $(ratio "${grep_ms[100000]}" "${grep_ms[10000]}")"
