#!/bin/bash
# The Braille writer and reader against lou_translate (Spanish grade 1
# table es-g1.ctb) on the Trafalgar text at 1x and 10x, both ways, in one
# run: whole runs (process start and files included), the best of three
# counts. Prints each time, MB/s, the speed ratio (lou_translate's time over
# ours: above 1 is faster) and our 10x/1x time ratio; then the same ratios in
# processor time (user + system), which a busy shared machine disturbs less
# than the clock on the wall.
# Usage: bench/braille_vs_louis.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
driver="$root/$build/bin/braille_bench"
book="$root/../shared/corpus/texts/es_trafalgar_galdos.cp1252.txt"
book_utf8="$root/../shared/corpus/texts/es_trafalgar_galdos.utf8.txt"
[ -x "$driver" ] || { echo "build $build first (braille_bench not found)"; exit 1; }
[ -f "$book" ] || { echo "skipped: the corpus text is absent ($book)"; exit 0; }
command -v lou_translate > /dev/null || { echo "skipped: lou_translate is not installed (Debian liblouis-bin)"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 10); do cat "$book"; done > "$work/book10.txt"
for i in $(seq 10); do cat "$book_utf8"; done > "$work/book10.utf8"
cp "$book" "$work/book1.txt"
cp "$book_utf8" "$work/book1.utf8"
for n in 1 10; do
  "$driver" forward "$work/book$n.txt" "$work/book$n.bra"
  lou_translate es-g1.ctb < "$work/book$n.utf8" > "$work/book$n.louis"
done

# "<wall ms> <cpu ms>" of one run of a command.
ms() {
  local TIMEFORMAT='%3R %3U %3S' t
  t=$( { time "$@" > /dev/null 2>&1; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, f, " "); printf "%d %d\n", f[1] * 1000, (f[2] + f[3]) * 1000 }'
}
best() { printf '%s\n' "$@" | sort -n | head -1; }
mbs() { awk -v b="$1" -v t="$2" 'BEGIN { if (t < 1) t = 1; printf "%.1f", b / 1e6 / (t / 1000) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }'; }

declare -A ours louis ours_cpu louis_cpu
for n in 1 10; do
  for way in forward back; do
    o=() l=() oc=() lc=()
    for i in 1 2 3; do
      if [ "$way" = forward ]; then
        read -r wall cpu < <(ms "$driver" forward "$work/book$n.txt" "$work/out")
        o+=("$wall") oc+=("$cpu")
        read -r wall cpu < <(ms sh -c "lou_translate es-g1.ctb < '$work/book$n.utf8' > '$work/lout'")
        l+=("$wall") lc+=("$cpu")
      else
        read -r wall cpu < <(ms "$driver" back "$work/book$n.bra" "$work/out")
        o+=("$wall") oc+=("$cpu")
        read -r wall cpu < <(ms sh -c "lou_translate -b es-g1.ctb < '$work/book$n.louis' > '$work/lout'")
        l+=("$wall") lc+=("$cpu")
      fi
    done
    ours[$way$n]=$(best "${o[@]}") louis[$way$n]=$(best "${l[@]}")
    ours_cpu[$way$n]=$(best "${oc[@]}") louis_cpu[$way$n]=$(best "${lc[@]}")
    size=$(stat -c %s "$work/book$n.txt")
    echo "$way ${n}x ($((size / 1024)) KiB): ours ${ours[$way$n]} ms ($(mbs "$size" "${ours[$way$n]}") MB/s)," \
      "lou_translate ${louis[$way$n]} ms ($(mbs "$size" "${louis[$way$n]}") MB/s)," \
      "speed ratio $(ratio "${louis[$way$n]}" "${ours[$way$n]}")x;" \
      "processor time ${ours_cpu[$way$n]} ms against ${louis_cpu[$way$n]} ms," \
      "ratio $(ratio "${louis_cpu[$way$n]}" "${ours_cpu[$way$n]}")x"
  done
done
echo "10x/1x time ratio: forward $(ratio "${ours[forward10]}" "${ours[forward1]}")," \
  "back $(ratio "${ours[back10]}" "${ours[back1]}");" \
  "in processor time: forward $(ratio "${ours_cpu[forward10]}" "${ours_cpu[forward1]}")," \
  "back $(ratio "${ours_cpu[back10]}" "${ours_cpu[back1]}") (load: $(cut -d' ' -f1-3 /proc/loadavg))"
