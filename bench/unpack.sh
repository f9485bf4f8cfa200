#!/bin/bash
# Unpacking a 500-file ZIP and a 500-file stored RAR with the program's job
# (entry names read from its headers first, a staging folder, the flat move
# out) against `unzip -j -o` and `unar` alone; and one device-watch pass over
# a 10 000-file origin against `ls -f | wc -l`. Each side runs three times,
# the median counts. Prints the times and the ratios (ours / theirs), for
# the whole driver run and for the job alone inside it.
# Usage: bench/unpack.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
driver="$root/$build/bin/unpack_bench"
[ -x "$driver" ] || { echo "build $build first (unpack_bench not found)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import os, struct, sys, zipfile, zlib
w = sys.argv[1]
files = [(f"libro/cap{i:03d}.txt", (f"Capítulo {i}. " * 400).encode()) for i in range(500)]
with zipfile.ZipFile(os.path.join(w, "libro.zip"), "w", zipfile.ZIP_DEFLATED) as z:
    for n, d in files: z.writestr(n, d)
h = lambda b: struct.pack('<H', zlib.crc32(b) & 0xffff) + b
o = b'Rar!\x1a\x07\x00' + h(struct.pack('<BHH', 0x73, 0, 13) + bytes(6))
for n, d in files:
    n = n.replace("/", "\\").encode()
    b = struct.pack('<BHH', 0x74, 0x8000, 32 + len(n))
    b += struct.pack('<IIBIIBBHI', len(d), len(d), 3, zlib.crc32(d), 0x5a8e0000, 20, 0x30, len(n), 0o100644)
    o += h(b + n) + d
o += h(struct.pack('<BHH', 0x7b, 0x4000, 7))
open(os.path.join(w, "libro.rar"), "wb").write(o)
os.makedirs(os.path.join(w, "origen"))
for i in range(10000):
    open(os.path.join(w, "origen", f"f{i:05d}.mp3"), "w").close()
PY

ms() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }'; }
fresh() { rm -rf "$work/out"; mkdir "$work/out"; }
# The driver also prints its own time around the job, without its start (the
# program is already running when it unpacks or ticks); kept in $work/self.
ours() { "$driver" unpack "$1" "$work/out" > "$work/self"; }
unzip_alone() { unzip -q -j -o "$work/libro.zip" -d "$work/out"; }
unar_alone() { unar -q -f -D -o "$work/out" "$work/libro.rar" </dev/null; }
tick() { "$driver" tick "$work/origen" > "$work/self"; }
ls_alone() { ls -f "$work/origen" | wc -l; }

report() {
  local name=$1 a=() s=() b=()
  shift
  for _ in 1 2 3; do
    # The output folder is made afresh before each run, outside the timing.
    fresh; a+=("$(ms $1)"); s+=("$(cut -d' ' -f1 "$work/self")"); fresh; b+=("$(ms $2)")
  done
  local ma ms_ mb
  ma=$(median "${a[@]}"); ms_=$(median "${s[@]}"); mb=$(median "${b[@]}")
  echo "$name: ours ${ma} ms (${ms_} ms inside the program), alone ${mb} ms," \
       "ratio $(ratio "$ma" "$mb") ($(ratio "$ms_" "$mb") inside)"
}
report "ZIP, 500 files" "ours $work/libro.zip" unzip_alone
report "RAR, 500 files" "ours $work/libro.rar" unar_alone
report "tick, 10000 files" tick ls_alone
