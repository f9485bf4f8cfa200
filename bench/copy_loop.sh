#!/bin/bash
# The copy loop against cp on one big file (default 1 GiB), in one run:
# each side copies the same cached file to a new target three times, the
# median counts. Prints the times, the ratio of speed (cp's time over ours:
# above 1 is faster than cp) and the longest tick of the loop, the longest
# the window's thread would have been kept from its events.
# Usage: bench/copy_loop.sh [build dir] [size in MiB]   (defaults: build, 1024)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
mib=${2:-1024}
driver="$root/$build/bin/copy_loop_bench"
[ -x "$driver" ] || { echo "build $build first (copy_loop_bench not found)"; exit 1; }

work=$(mktemp -d)  # on the volume of TMPDIR
trap 'rm -rf "$work"' EXIT
head -c $((mib * 1024 * 1024)) /dev/urandom > "$work/source.bin"
cat "$work/source.bin" > /dev/null  # into the page cache

ms() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

cp_runs=() loop_runs=() ticks=()
for i in 1 2 3; do
  rm -f "$work/cp.bin" "$work/ours.bin"; sync
  cp_runs+=("$(ms cp "$work/source.bin" "$work/cp.bin")")
  rm -f "$work/cp.bin"; sync
  read -r loop_ms tick_ms failures < <("$driver" "$work/source.bin" "$work/ours.bin")
  [ "$failures" = 0 ] || { echo "the copy loop failed"; exit 1; }
  cmp -s "$work/source.bin" "$work/ours.bin" || { echo "the copy differs"; exit 1; }
  loop_runs+=("$loop_ms") ticks+=("$tick_ms")
done
cp_ms=$(median "${cp_runs[@]}")
loop_ms=$(median "${loop_runs[@]}")
longest=$(printf '%s\n' "${ticks[@]}" | sort -n | tail -1)
echo "copy of ${mib} MiB: cp ${cp_ms} ms, copy loop ${loop_ms} ms," \
  "speed ratio $(awk -v a="$cp_ms" -v b="$loop_ms" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }')x," \
  "longest tick ${longest} ms (load: $(cut -d' ' -f1-3 /proc/loadavg))"
