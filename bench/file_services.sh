#!/bin/bash
# The file services against the tools a Linux user would reach for, on the
# same trees in one run: ListaArchivos over /usr against `find /usr -iname`,
# and a folder copy against `cp -r`. Prints the times and the ratios of
# speed (ours over theirs: above 1 is faster than the tool).
# Usage: bench/file_services.sh [build dir] [tree to copy]
#        (defaults: build, /usr/include)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
tree=${2:-/usr/include}
driver="$root/$build/bin/file_services_bench"
[ -x "$driver" ] || { echo "build $build first (file_services_bench not found)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ms() {  # wall time in ms of one run of the command
  local start end
  start=$(date +%s%N)
  "$@" > "$work/out"
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
ratio() { awk -v theirs="$1" -v ours="$2" 'BEGIN { if (ours < 1) ours = 1; printf "%.2f", theirs / ours }'; }

# Warm the page cache so both sides read the same cached tree.
find /usr -iname '*.h' > /dev/null
cp -r "$tree" "$work/warm" && rm -rf "$work/warm"

find_ms=$(ms find /usr -iname '*.h')
find_count=$(wc -l < "$work/out")
list_ms=$(ms "$driver" list /usr '*.h')
list_count=$(cat "$work/out")

cp_ms=$(ms cp -r "$tree" "$work/cp")
ours_ms=$(ms "$driver" copy "$tree" "$work/ours")
same=$(diff -r --no-dereference "$work/cp" "$work/ours/$(basename "$tree")" > /dev/null 2>&1 && echo yes || echo no)

echo "search /usr for *.h: find -iname ${find_ms} ms (${find_count} matches), ListaArchivos ${list_ms} ms (${list_count})"
echo "  speed ratio ListaArchivos/find: $(ratio "$find_ms" "$list_ms")"
echo "copy $tree ($(du -sh "$tree" | cut -f1)): cp -r ${cp_ms} ms, OperacionArchivos ${ours_ms} ms (same tree: ${same})"
echo "  speed ratio OperacionArchivos/cp -r: $(ratio "$cp_ms" "$ours_ms")"
