#!/bin/bash
# Recording the first 60 KB (cut at a line end) of the Trafalgar text with
# the Spanish system voice and converting it with lame, against espeak-ng -w
# and lame on the same text at the same rate. Prints both wall times and
# their ratio (the aim is 1.5 or less).
# Usage: bench/sistema_voz.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
driver="$root/$build/bin/sistema_voz_bench"
text="$root/../shared/corpus/texts/es_trafalgar_galdos.cp1252.txt"
[ -x "$driver" ] || { echo "build $build first (sistema_voz_bench not found)"; exit 1; }
[ -f "$text" ] || { echo "skipped: the shared corpus is absent ($text)"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -c 61440 "$text" | perl -0777 -pe 's/[^\n]*\z//' > "$work/trafalgar.txt"
echo "(load before: $(cut -d' ' -f1-3 /proc/loadavg))"
"$driver" "$work/run" "$work/trafalgar.txt"
echo "(load after: $(cut -d' ' -f1-3 /proc/loadavg))"
