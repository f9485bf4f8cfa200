#!/bin/bash
# Times the converter's whole test-mode walk (reading, code page detection,
# fragmenting, lower-casing, printing every fragment) over a 20 MB text and,
# in the same run, `wc -w` over the same file. Prints both times and their
# ratio; the walk is expected to stay within twice the time of wc.
# Usage: bench/driver_vs_wc.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
vorandel="$root/$build/bin/vorandel"
[ -x "$vorandel" ] || { echo "build $build first (vorandel not found)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
printf 'VB=0\r\n' > "$work/home/vorandel.ini"
: > "$work/libvox.so"  # start-up only looks for the speech library; test mode prints

# 20 MB of real prose when the shared corpus is there, else generated text.
source_text="$root/../shared/corpus/texts/es_trafalgar_galdos.cp1252.txt"
target=$((20 * 1024 * 1024))
if [ -r "$source_text" ]; then
  while [ "$(stat -c %s "$work/libro.txt" 2>/dev/null || echo 0)" -lt "$target" ]; do
    cat "$source_text" >> "$work/libro.txt"
  done
else
  awk 'BEGIN { for (i = 0; i < 400000; i++) printf "Riga %d di un testo di prova, con parole e una fine.\r\n", i }' \
    > "$work/libro.txt"
fi
size=$(stat -c %s "$work/libro.txt")

best() {  # best wall time in ms of three runs of the command
  local best_ms=0
  for _ in 1 2 3; do
    local start end ms
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ "$best_ms" -eq 0 ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; fi
  done
  echo "$best_ms"
}

cd "$work"
driver_ms=$(best env VORANDEL_HOME="$work/home" "$vorandel" /TEST /VB=0 libro.txt)
wc_ms=$(best wc -w libro.txt)
[ "$wc_ms" -gt 0 ] || wc_ms=1
ratio=$(awk -v d="$driver_ms" -v w="$wc_ms" 'BEGIN { printf "%.2f", d / w }')
echo "text: $size bytes"
echo "vorandel /TEST: ${driver_ms} ms"
echo "wc -w:          ${wc_ms} ms"
echo "ratio:          ${ratio}"
