#!/bin/bash
# Deleting with undo: 5 000 small files sent to the Trash by the program's
# deletion against `gio trash` on 5 000 files like them, both into one
# home Trash on the same fixed volume (XDG_DATA_HOME in a scratch folder).
# Prints the times and the speed ratio (ours over gio: above 1 is faster).
# Usage: bench/trash.sh [build dir] [files]   (defaults: build, 5000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
count=${2:-5000}
driver="$root/$build/bin/trash_bench"
[ -x "$driver" ] || { echo "build $build first (trash_bench not found)"; exit 1; }
command -v gio > /dev/null || { echo "gio not found (package libglib2.0-bin)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
mkdir -p "$work/ours" "$work/gio" "$XDG_DATA_HOME"
for side in ours gio; do
  (cd "$work/$side" && seq -f "%05g.txt" 1 "$count" | xargs touch)
done

ms() {  # wall time in ms of one run of the command
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

ours_ms=$(ms "$driver" "$work/ours")
gio_ms=$(cd "$work/gio" && ms find . -maxdepth 1 -type f -exec gio trash {} +)
left=$(find "$work/ours" "$work/gio" -type f | wc -l)
trashed=$(find "$XDG_DATA_HOME/Trash/files" -type f | wc -l)
infos=$(find "$XDG_DATA_HOME/Trash/info" -name '*.trashinfo' | wc -l)
echo "$count files to the Trash: OperacionArchivos ${ours_ms} ms, gio trash ${gio_ms} ms"
echo "  in the Trash: ${trashed} files, ${infos} records; left behind: ${left}"
awk -v theirs="$gio_ms" -v ours="$ours_ms" 'BEGIN { if (ours < 1) ours = 1; printf "  speed ratio ours/gio: %.2f\n", theirs / ours }'
