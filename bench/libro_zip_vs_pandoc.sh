#!/bin/bash
# The EPUB, DOCX and ODT readers against `pandoc -t plain` on the same
# files, in one run: moby-dick.epub, and the Spanish DOCX and ODT with their
# body repeated to about 1 and 10 MB of text. Each side runs as a whole
# process, file in, text out; processor time (user + system) counts.
# Prints input MB per processor second for each side and ours over pandoc,
# then our time on the 10 MB input over the 1 MB one (about 10 when linear).
# pandoc is installed (apt-get) when missing.
# Usage: bench/libro_zip_vs_pandoc.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
bench="$root/$build/bin/libro_zip_bench"
modern="$root/../shared/corpus/modern"
[ -x "$bench" ] || { echo "build $build first (libro_zip_bench not found)"; exit 1; }
[ -d "$modern" ] || { echo "skipped: no corpus at $modern"; exit 0; }
if ! command -v pandoc > /dev/null; then
  sudo -n apt-get install -y pandoc > /dev/null 2>&1 || apt-get install -y pandoc > /dev/null 2>&1 || true
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu() {  # cpu REPS CMD...: processor seconds of REPS runs
  local reps=$1 TIMEFORMAT='%3U %3S' t
  shift
  t=$( { time (for ((i = 0; i < reps; i++)); do "$@" > /dev/null 2>&1 || true; done); } 2>&1)
  awk '{ printf "%.3f", $1 + $2 }' <<< "$t"
}
mbs() { awk -v b="$1" -v r="$2" -v s="$3" 'BEGIN { if (s <= 0) s = 0.001; printf "%.2f", b * r / s / 1e6 }'; }

"$bench" make-docx "$modern/docx/es-trafalgar-pandoc.docx" "$work/t17.docx" 17
"$bench" make-docx "$modern/docx/es-trafalgar-pandoc.docx" "$work/t170.docx" 170
"$bench" make-odt "$modern/odt/es-trafalgar-pandoc.odt" "$work/t17.odt" 17
"$bench" make-odt "$modern/odt/es-trafalgar-pandoc.odt" "$work/t170.odt" 170

printf '%-28s %10s %10s %10s %10s\n' "input" "text MB" "ours MB/s" "pandoc MB/s" "ours/pandoc"
declare -A secs
row() {  # row LABEL KIND FILE REPS
  local label=$1 kind=$2 file=$3 reps=$4 size ours theirs t
  "$bench" "$kind" "$file" "$work/out.txt"
  size=$(stat -c %s "$work/out.txt")  # throughput in text read out
  t=$(cpu "$reps" "$bench" "$kind" "$file" "$work/out.txt")
  secs[$label]=$(awk -v t="$t" -v r="$reps" 'BEGIN { printf "%.4f", t / r }')
  ours=$(mbs "$size" "$reps" "$t")
  if command -v pandoc > /dev/null; then
    theirs=$(mbs "$size" 1 "$(cpu 1 pandoc -t plain -o "$work/peer.txt" "$file")")
  else
    theirs="-"
  fi
  printf '%-28s %10s %10s %10s %10s\n' "$label" "$(awk -v b="$size" 'BEGIN { printf "%.2f", b / 1e6 }')" "$ours" "$theirs" \
    "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { if (b + 0 > 0) printf "%.1f", a / b; else print "-" }')"
}
row "moby-dick.epub" epub "$modern/epub/moby-dick.epub" 5
row "es-trafalgar x17 docx" docx "$work/t17.docx" 5
row "es-trafalgar x170 docx" docx "$work/t170.docx" 2
row "es-trafalgar x17 odt" odt "$work/t17.odt" 5
row "es-trafalgar x170 odt" odt "$work/t170.odt" 2
for k in docx odt; do
  printf 'time x170 / x17 (%s): %s\n' "$k" \
    "$(awk -v a="${secs["es-trafalgar x170 $k"]}" -v b="${secs["es-trafalgar x17 $k"]}" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }')"
done
