#!/bin/bash
# The whole text-to-speech job (window button to end cue) against the
# converter alone plus cp, on the first ~40 KB (cut at a line end) of the
# Trafalgar text (Windows) and of the Quijote chapters (DOS), one run of
# each. Prints both times, elapsed and CPU (this process and its children:
# what other work on a busy machine does not stretch), and their ratios
# (the aim is 1.15 or less).
# Usage: bench/voice_job.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
driver="$root/$build/bin/voice_job_bench"
corpus="$root/../shared/corpus"
[ -x "$driver" ] || { echo "build $build first (voice_job_bench not found)"; exit 1; }
[ -d "$corpus" ] || { echo "skipped: the shared corpus is absent ($corpus)"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cut_at_line() { head -c 40000 "$1" | perl -0777 -pe 's/[^\n]*\z//' > "$2"; }
cut_at_line "$corpus/texts/es_trafalgar_galdos.cp1252.txt" "$work/01 trafalgar.txt"
cut_at_line "$corpus/docs/cp850/es-quijote-cap1-8-dos850.txt" "$work/02 quijote.txt"
"$driver" "$root/$build/bin" "$work/run" "$work/01 trafalgar.txt" "$work/02 quijote.txt"
echo "(load: $(cut -d' ' -f1-3 /proc/loadavg))"
