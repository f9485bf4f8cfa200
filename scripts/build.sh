#!/bin/bash
# Configures and builds a tree with Ninja, quietly: the whole log goes to
# <dir>.build.log and is shown only when the build fails; a terminal sees one
# progress line.
#   scripts/build.sh <build dir> [target] [cmake args...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
dir=${1:-build}; target=${2:-all}; shift $(( $# < 2 ? $# : 2 ))
log="$dir.build.log"
# An outer make's flags and directory messages must not reach the build.
unset MAKEFLAGS MFLAGS MAKELEVEL

# A tree made by another generator cannot be reused: start it afresh.
if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
  rm -rf "$dir"
fi
if ! cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$log" 2>&1; then
  cat "$log"; echo "Configuring $dir/ failed (log: $log)"; exit 1
fi

echo "Building $dir/ (log: $log)"
tty=0; [ -t 1 ] && tty=1
NINJA_STATUS="[%f/%t] " cmake --build "$dir" --target "$target" -j"$(nproc)" 2>&1 |
  tee -a "$log" | awk -v tty="$tty" '
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      step = substr($0, 2, RLENGTH - 2)
      if (tty) printf "\r  %s steps", step
    }
    END { if (tty && step != "") printf "\r"; if (step != "") printf "  %s steps done\n", step }'
rc=${PIPESTATUS[0]}
if ((rc)); then
  echo "Build failed; the errors:"
  grep -E -A3 'error:|Error |FAILED:|undefined reference' "$log" | head -60
  echo "(whole log: $log)"
  exit "$rc"
fi
