#!/bin/bash
# The PDF pass of the conversion to ANSI text against pdftotext alone on the
# same files (the corpus PDFs, each copied N times; default 4), in one run:
# each side converts every file once per round, three rounds, the median
# counts. Prints MB/s of both, the overhead of the pass over the tool alone
# (wall time ratio; 1.00 = none) and the processor time the pass spends in
# ORBALINE itself (reading the tool's output, Windows-1252, the work file).
# Usage: bench/pdf_pass.sh [build dir] [copies]   (defaults: build, 4; ORB_SHARED_DIR
# names the shared folder when it is not beside the source tree)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
copies=${2:-4}
driver="$root/$build/bin/pdf_pass_bench"
pdfs="${ORB_SHARED_DIR:-$root/../shared}/corpus/docs/pdf"
[ -x "$driver" ] || { echo "build $build first (pdf_pass_bench not found)"; exit 1; }
tool=$(command -v pdftotext) || { echo "skipped: pdftotext is not installed"; exit 0; }
[ -d "$pdfs" ] || { echo "skipped: no corpus PDFs at $pdfs"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=()
for f in "$pdfs"/*.pdf; do
  for i in $(seq 1 "$copies"); do
    cp "$f" "$work/$(basename "$f" .pdf)-$i.pdf"
    files+=("$work/$(basename "$f" .pdf)-$i.pdf")
  done
done
bytes=$(cat "${files[@]}" | wc -c)
cat "${files[@]}" > /dev/null

ms() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
alone() { for f in "${files[@]}"; do "$tool" -enc UTF-8 -eol dos "$f" "$f.alone.txt"; done; }
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

tool_runs=() pass_runs=() own_cpu=()
for round in 1 2 3; do
  tool_runs+=("$(ms alone)")
  read -r pass_ms cpu_ms < <("$driver" "$tool" "${files[@]}")
  pass_runs+=("$pass_ms") own_cpu+=("$cpu_ms")
done
tool_ms=$(median "${tool_runs[@]}")
pass_ms=$(median "${pass_runs[@]}")
cpu_ms=$(printf '%s\n' "${own_cpu[@]}" | sort -n | sed -n 2p)
awk -v b="$bytes" -v t="$tool_ms" -v p="$pass_ms" -v c="$cpu_ms" -v n="${#files[@]}" 'BEGIN {
  mb = b / 1048576
  printf "%d PDF files, %.1f MB\n", n, mb
  printf "pdftotext alone   %6d ms  %6.2f MB/s\n", t, mb / (t / 1000)
  printf "PDF pass          %6d ms  %6.2f MB/s\n", p, mb / (p / 1000)
  printf "overhead          %6.2f x  (own CPU %.1f ms, %.1f%% of the pass)\n", p / t, c, 100 * c / p
}'
