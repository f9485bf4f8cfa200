#!/bin/bash
# The size reduction of a text against fmt -w 2000 (which also joins the
# wrapped lines of each paragraph) on the Trafalgar text with CR LF line
# ends, once and ten times over, in one run: whole runs (process start and
# files included), the best of three counts. Prints both times at each size,
# the speed ratio (fmt's time over ours: 1 or more is at least as fast) and
# our 10x/1x time ratio (10 is linear), and whether the three runs at each
# size gave the same bytes.
# Usage: bench/reduce_vs_fmt.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
driver="$root/$build/bin/reduce_bench"
book="$root/../shared/corpus/texts/es_trafalgar_galdos.cp1252.txt"
[ -x "$driver" ] || { echo "build $build first (reduce_bench not found)"; exit 1; }
[ -f "$book" ] || { echo "skipped: the corpus text is absent ($book)"; exit 0; }
export LC_ALL=C

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's/$/\r/' "$book" > "$work/x1.src"
for i in 1 2 3 4 5 6 7 8 9 10; do cat "$work/x1.src"; done > "$work/x10.src"

ms() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
best() { printf '%s\n' "$@" | sort -n | head -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }'; }

declare -A ours fmts same
for size in x1 x10; do
  o=() f=() sums=()
  for i in 1 2 3; do
    cp "$work/$size.src" "$work/$size.txt"
    o+=("$(ms "$driver" "$work/$size.txt")")
    sums+=("$(md5sum < "$work/$size.txt")")
    f+=("$(ms sh -c "fmt -w 2000 '$work/$size.src' > '$work/$size.fmt'")")
  done
  ours[$size]=$(best "${o[@]}") fmts[$size]=$(best "${f[@]}")
  same[$size]=$([ "$(printf '%s\n' "${sums[@]}" | sort -u | wc -l)" -eq 1 ] && echo yes || echo no)
done
kib=$(( $(stat -c %s "$work/x1.src") / 1024 ))
for size in x1 x10; do
  echo "$size ($(( $(stat -c %s "$work/$size.src") / 1024 )) KiB): ours ${ours[$size]} ms, fmt ${fmts[$size]} ms," \
    "speed ratio $(ratio "${fmts[$size]}" "${ours[$size]}")x, same bytes each run: ${same[$size]}"
done
echo "ours 10x/1x: $(ratio "${ours[x10]}" "${ours[x1]}") (1x is $kib KiB; load: $(cut -d' ' -f1-3 /proc/loadavg))"
