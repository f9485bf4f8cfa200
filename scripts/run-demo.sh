#!/bin/bash
# The main job: convert the bundled demo book to numbered MP3 files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
bin="$root/$build/bin"
out="$root/$build/demo-out"
rm -rf "$out"; mkdir -p "$out/home"
cat > "$out/home/vorandel.ini" <<INI
; settings for the demo run
LINGUA=IT
DESTINAZIONE=$out
VOXDLL=$bin/libvox.so
MP3DLL=$bin/liblame_enc.so
CONFERMACANCELLA=NO
INI
cd "$out"
if [ ! -e "$bin/libvox.so" ]; then
  echo "(libvox.so is not built yet: the converter stops where it looks for the speech library)"
fi
VORANDEL_HOME="$out/home" "$bin/vorandel" "$root/demo/faro.txt"
echo
echo "Output in $out:"
find "$out" -name '*.mp3' | sort
