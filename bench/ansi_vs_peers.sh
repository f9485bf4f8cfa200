#!/bin/bash
# The converters to ANSI text against the plain-text converters a Linux user
# would pick instead (html2text, pandoc, unrtf, catdoc, antiword), on the
# corpus documents, in one run. Each side runs as a whole process, file in,
# text out; the processor time (user + system) of all its runs counts.
# Prints MB/s of input per processor second for each side and ours over the
# peer; then each converter on its input and on ten times that input, with
# the ratio of the two times (about 10 when the time grows linearly).
# Peers that are not installed are skipped, saying so.
# Usage: bench/ansi_vs_peers.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
bench="$root/$build/bin/ansi_bench"
corpus="$root/../shared/corpus"
[ -x "$bench" ] || { echo "build $build first (ansi_bench not found)"; exit 1; }
[ -d "$corpus/docs" ] || { echo "skipped: no corpus at $corpus"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cpu REPS CMD...: processor seconds of REPS runs of CMD (output discarded).
cpu() {
  local reps=$1 TIMEFORMAT='%3U %3S' t
  shift
  t=$( { time (for ((i = 0; i < reps; i++)); do "$@" > /dev/null 2>&1 || true; done); } 2>&1)
  awk '{ printf "%.3f", $1 + $2 }' <<< "$t"
}
bytes() { stat -c %s "$1"; }
mbs() { awk -v b="$1" -v r="$2" -v s="$3" 'BEGIN { if (s <= 0) s = 0.001; printf "%.2f", b * r / s / 1e6 }'; }

printf '%-34s %-10s %9s %9s %9s\n' "input" "peer" "ours MB/s" "peer MB/s" "ours/peer"
row() {  # row LABEL FILE REPS KIND PEER PEER-CMD...
  local label=$1 file=$2 reps=$3 kind=$4 peer=$5
  shift 5
  local size ours theirs
  size=$(bytes "$file")
  ours=$(mbs "$size" "$reps" "$(cpu "$reps" "$bench" "$kind" "$file" "$work/out.txt")")
  if ! command -v "$1" > /dev/null; then
    printf '%-34s %-10s %9s %9s %9s\n' "$label" "$peer" "$ours" "-" "skipped: $peer not installed"
    return
  fi
  local peer_reps=$reps
  [ "$peer" = pandoc ] && peer_reps=1
  theirs=$(mbs "$size" "$peer_reps" "$(cpu "$peer_reps" "$@")")
  printf '%-34s %-10s %9s %9s %9s\n' "$label" "$peer" "$ours" "$theirs" \
    "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')"
}

html="$corpus/docs/html"
for f in es-quijote-entities.htm es-quijote-latin1.htm; do
  row "$f" "$html/$f" 5 html html2text html2text -o "$work/peer.txt" "$html/$f"
  row "$f" "$html/$f" 5 html pandoc pandoc -f html -t plain -o "$work/peer.txt" "$html/$f"
done

"$bench" make-rtf "$corpus/texts/es_trafalgar_galdos.cp1252.txt" "$work/trafalgar.rtf" 10
for f in "$corpus"/docs/rtf/es-licencia-word2013.rtf "$corpus"/docs/rtf/en-list-complex-word.rtf "$work/trafalgar.rtf"; do
  reps=40
  [ "$(bytes "$f")" -gt 1000000 ] && reps=3
  row "$(basename "$f") ($(($(bytes "$f") / 1024)) KB)" "$f" "$reps" rtf unrtf unrtf --text "$f"
done

for f in "$corpus"/docs/doc/*.doc; do
  row "$(basename "$f")" "$f" 40 doc catdoc catdoc "$f"
  row "$(basename "$f")" "$f" 40 doc antiword antiword "$f"
done

echo
printf '%-10s %-30s %10s %10s %7s\n' "converter" "input" "1x s" "10x s" "ratio"
scale() {  # scale KIND LABEL FILE: FILE against ten copies of it
  local kind=$1 label=$2 file=$3 one ten
  for i in $(seq 10); do cat "$file"; done > "$work/ten"
  one=$(cpu 3 "$bench" "$kind" "$file" "$work/out.txt")
  ten=$(cpu 3 "$bench" "$kind" "$work/ten" "$work/out.txt")
  printf '%-10s %-30s %10s %10s %7s\n' "$kind" "$label" "$one" "$ten" \
    "$(awk -v a="$one" -v b="$ten" 'BEGIN { if (a <= 0) a = 0.001; printf "%.1f", b / a }')"
}
texts="$corpus/texts"
scale html "es-quijote-entities.htm" "$html/es-quijote-entities.htm"
"$bench" make-rtf "$texts/es_trafalgar_galdos.cp1252.txt" "$work/one.rtf" 1
scale rtf "trafalgar.rtf" "$work/one.rtf"
"$bench" make-doc "$texts/es_trafalgar_galdos.cp1252.txt" "$work/one.doc" 1
"$bench" make-doc "$texts/es_trafalgar_galdos.cp1252.txt" "$work/ten.doc" 10
one=$(cpu 3 "$bench" docplain "$work/one.doc" "$work/out.txt")
ten=$(cpu 3 "$bench" docplain "$work/ten.doc" "$work/out.txt")
printf '%-10s %-30s %10s %10s %7s\n' docplain "8-bit Word file of trafalgar" "$one" "$ten" \
  "$(awk -v a="$one" -v b="$ten" 'BEGIN { if (a <= 0) a = 0.001; printf "%.1f", b / a }')"
"$bench" make-braille "$texts/es_trafalgar_galdos.cp1252.txt" "$work/one.bra" 1
scale braille "trafalgar in Braille code" "$work/one.bra"
scale ascii "trafalgar cp850" "$texts/es_trafalgar_galdos.cp850.txt"
scale utf8 "trafalgar utf8" "$texts/es_trafalgar_galdos.utf8.txt"
