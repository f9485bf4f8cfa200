#!/bin/bash
# The pronunciation exceptions (200 entries, the text's most frequent plain
# words, each replaced by itself in capitals) over the Trafalgar text
# against GNU sed applying the same entries in order as s/\bkey\b/repl/gI,
# in one run: whole runs (process start and files included), the best of
# three counts. Prints both times, the speed ratio (sed's time over ours:
# 1 or more is at least as fast) and how many lines of the two outputs agree
# (they differ only where a key touches a letter sed does not take for one).
# Usage: bench/excep_pro_vs_sed.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
driver="$root/$build/bin/excep_pro_bench"
book="$root/../shared/corpus/texts/es_trafalgar_galdos.cp1252.txt"
[ -x "$driver" ] || { echo "build $build first (excep_pro_bench not found)"; exit 1; }
[ -f "$book" ] || { echo "skipped: the corpus text is absent ($book)"; exit 0; }
export LC_ALL=C

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/ours"
cp "$book" "$work/libro.txt"
tr -c 'A-Za-z' '\n' < "$book" | awk 'length($0) >= 2 { print tolower($0) }' | sort | uniq -c |
  sort -k1,1nr -k2 > "$work/counts"
awk 'NR <= 200 { print $2 }' "$work/counts" > "$work/keys"
[ "$(wc -l < "$work/keys")" -eq 200 ] || { echo "fewer than 200 words in the text"; exit 1; }
awk '{ print $0 "=" toupper($0) }' "$work/keys" > "$work/ExcepPro.txt"
awk '{ print "s/\\b" $0 "\\b/" toupper($0) "/gI" }' "$work/keys" > "$work/script.sed"

ms() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
best() { printf '%s\n' "$@" | sort -n | head -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }'; }

o=() s=()
for i in 1 2 3; do
  o+=("$(ms "$driver" "$work/ExcepPro.txt" "$work/libro.txt" "$work/ours")")
  s+=("$(ms sh -c "sed -f '$work/script.sed' '$work/libro.txt' > '$work/sed.txt'")")
done
ours=$(best "${o[@]}") sed=$(best "${s[@]}")
lines=$(wc -l < "$work/sed.txt")
same=$( { diff --unchanged-line-format='=' --old-line-format='' --new-line-format='' \
  "$work/ours/libro.txt" "$work/sed.txt" || true; } | tr -cd '=' | wc -c)
echo "ExcepPro, 200 entries over $(( $(stat -c %s "$book") / 1024 )) KiB: ours $ours ms, sed $sed ms," \
  "speed ratio $(ratio "$sed" "$ours")x; $same of $lines lines agree (load: $(cut -d' ' -f1-3 /proc/loadavg))"
