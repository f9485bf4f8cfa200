#!/bin/bash
# The origin field's folder finder against `find ROOT -xdev -iname NAME` on
# one generated tree of about 200 000 entries, in one run. Prints the times,
# the numbers of lines and the ratio of times (ours over find's; the aim is
# 2 or less).
# Usage: bench/folder_finder.sh [build dir] [name]   (defaults: build, cap0007.txt)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
name=${2:-cap0007.txt}
driver="$root/$build/bin/folder_finder_bench"
[ -x "$driver" ] || { echo "build $build first (folder_finder_bench not found)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$driver" make "$work/tree"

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

find "$work/tree" > /dev/null  # the same cached tree for both
entries=$(find "$work/tree" -mindepth 1 | wc -l)
find_ms=$(ms find "$work/tree" -xdev -iname "$name")
find_lines=$(wc -l < "$work/out")
ours_ms=$(ms "$driver" find "$work/tree" "$name")
ours_lines=$(wc -l < "$work/out")
ratio=$(awk -v theirs="$find_ms" -v ours="$ours_ms" 'BEGIN { if (theirs < 1) theirs = 1; printf "%.2f", ours / theirs }')
echo "finder over $entries entries for $name: find -xdev -iname ${find_ms} ms (${find_lines} lines), finder ${ours_ms} ms (${ours_lines} folders)"
echo "  time ratio finder/find: ${ratio}"
