#!/bin/bash
# The main job: the converter speaks the bundled demo book with the Spanish
# voice into numbered MP3 files and says where they are; then a /TEST run
# walks the same text, printing each fragment as it speaks it (into ALSA's
# null device here: set VOX_ALSA_DEVICE=default to hear it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
bin="$root/$build/bin"
out="$root/$build/demo-out"
rm -rf "$out"; mkdir -p "$out/home"
cat > "$out/home/vorandel.ini" <<INI
; settings for the demo run
LINGUA=SP
DESTINAZIONE=$out
VOXDLL=$bin/libvox.so
MP3DLL=$bin/liblame_enc.so
CONFERMACANCELLA=NO
INI
cd "$out"
echo
echo "== The converter speaks demo/faro.txt with the Spanish voice =="
VORANDEL_HOME="$out/home" "$bin/vorandel" "$root/demo/faro.txt"
echo
echo "== Test walk (/TEST): the fragments the converter speaks =="
VOX_ALSA_DEVICE=${VOX_ALSA_DEVICE:-null} VORANDEL_HOME="$out/home" "$bin/vorandel" /TEST "$root/demo/faro.txt"
mp3s=$(find "$out" -name '*.mp3' | sort)
echo
if [ -z "$mp3s" ]; then echo "No MP3 files in $out."; exit 1; fi
echo "MP3 files in $out:"
for f in $mp3s; do
  seconds=$(lame --decode "$f" "$out/check.wav" >/dev/null 2>&1 &&
            awk -v b="$(stat -c %s "$out/check.wav")" 'BEGIN { printf "%.1f", (b - 44) / 2 / 11025 }')
  echo "  $f (${seconds:-?} s of speech)"
done
rm -f "$out/check.wav"
