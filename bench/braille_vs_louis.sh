#!/bin/bash
# The Braille writer and reader against lou_translate (Spanish grade 1
# table es-g1.ctb) on the Trafalgar text at 1x and 10x, both ways, in one
# run: whole runs (process start and files included), the best of three
# counts. Prints each time, MB/s, the speed ratio (lou_translate's time over
# ours: above 1 is faster) and our 10x/1x time ratio.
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

ms() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
best() { printf '%s\n' "$@" | sort -n | head -1; }
mbs() { awk -v b="$1" -v t="$2" 'BEGIN { if (t < 1) t = 1; printf "%.1f", b / 1e6 / (t / 1000) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }'; }

declare -A ours louis
for n in 1 10; do
  for way in forward back; do
    o=() l=()
    for i in 1 2 3; do
      if [ "$way" = forward ]; then
        o+=("$(ms "$driver" forward "$work/book$n.txt" "$work/out")")
        l+=("$(ms sh -c "lou_translate es-g1.ctb < '$work/book$n.utf8' > '$work/lout'")")
      else
        o+=("$(ms "$driver" back "$work/book$n.bra" "$work/out")")
        l+=("$(ms sh -c "lou_translate -b es-g1.ctb < '$work/book$n.louis' > '$work/lout'")")
      fi
    done
    ours[$way$n]=$(best "${o[@]}") louis[$way$n]=$(best "${l[@]}")
    size=$(stat -c %s "$work/book$n.txt")
    echo "$way ${n}x ($((size / 1024)) KiB): ours ${ours[$way$n]} ms ($(mbs "$size" "${ours[$way$n]}") MB/s)," \
      "lou_translate ${louis[$way$n]} ms ($(mbs "$size" "${louis[$way$n]}") MB/s)," \
      "speed ratio $(ratio "${louis[$way$n]}" "${ours[$way$n]}")x"
  done
done
echo "10x/1x time ratio: forward $(ratio "${ours[forward10]}" "${ours[forward1]}")," \
  "back $(ratio "${ours[back10]}" "${ours[back1]}") (load: $(cut -d' ' -f1-3 /proc/loadavg))"
