#!/bin/bash
# The main job: the converter on the bundled demo book. Until the speech
# binding is in place, a real run stops after start-up (showing the settings
# and the job list), and a /TEST run walks the whole text, printing each
# fragment it would speak.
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
echo "== Test walk (/TEST): the fragments the converter would speak =="
VORANDEL_HOME="$out/home" "$bin/vorandel" /TEST "$root/demo/faro.txt"
mp3s=$(find "$out" -name '*.mp3' | sort)
echo
if [ -n "$mp3s" ]; then echo "MP3 files in $out:"; echo "$mp3s"; else echo "No MP3 files yet in $out."; fi
