#!/bin/bash
# The converter against the shell pipeline espeak-ng | lame on the same
# 100 KB of Spanish text (16 KB fragments, 11025 Hz, 32 kbit/s), and against
# the speech engine alone (espeak-ng -w, synthesis only, same voice and text):
# the most a converter on this engine can give. Reports audio seconds per
# wall-clock second of each and the converter's ratios to the other two.
#   bench/vorandel_vs_pipeline.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
text=${ORB_BENCH_TEXT:-$root/../shared/corpus/texts/es_trafalgar_galdos.cp1252.txt}
[ -f "$text" ] || { echo "no Spanish Windows-1252 text at $text (set ORB_BENCH_TEXT)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/out"

head -c 102400 "$text" > "$work/libro.txt"
iconv -f CP1252 -t UTF-8 "$work/libro.txt" > "$work/libro.utf8.txt"
cat > "$work/home/vorandel.ini" <<INI
LINGUA=SP
DESTINAZIONE=$work/out
VOXDLL=$build/bin/libvox.so
MP3DLL=$build/bin/liblame_enc.so
FRAMMENTI=16
SAMPLE=11025
BITRATE=32
PRIORITA=NORMALE
VERBOSITA=0
CONFERMACANCELLA=NO
INI

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# Processor time (user + system) of the finished children, in ms: on a
# loaded machine it tells more than the wall clock.
# `times` runs in this shell (a subshell's children are its own), the sum
# lands in the variable named by $1.
cpu_ms() {
  times > "$work/times"
  printf -v "$1" '%s' "$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] }
    printf "%d", t * 1000 }' "$work/times")"
}
decoded_seconds() {  # mp3 files...
  local total=0 f
  for f in "$@"; do
    lame --decode "$f" "$work/d.wav" >/dev/null 2>&1
    total=$(( total + ($(stat -c %s "$work/d.wav") - 44) / 2 ))
  done
  awk -v n="$total" 'BEGIN { printf "%.1f", n / 11025 }'
}

# The machine's load tells whether the figures can be compared at all.
echo "load average (1, 5, 15 min) before: $(cut -d' ' -f1-3 /proc/loadavg)"
cpu_ms c0; t0=$(now_ms)
(cd "$work" && VORANDEL_HOME="$work/home" "$build/bin/vorandel" "$work/libro.txt")
t1=$(now_ms); cpu_ms c1
espeak-ng -v es --stdout -f "$work/libro.utf8.txt" | lame --silent --resample 11.025 -m m -b 32 - "$work/pipeline.mp3"
t2=$(now_ms); cpu_ms c2
espeak-ng -v es -w "$work/engine.wav" -f "$work/libro.utf8.txt"
t3=$(now_ms); cpu_ms c3
echo "load average (1, 5, 15 min) after: $(cut -d' ' -f1-3 /proc/loadavg)"

mapfile -t ours < <(find "$work/out" -name '*.mp3' | sort)
[ "${#ours[@]}" -gt 0 ] || { echo "vorandel produced no MP3 file"; exit 1; }
audio_ours=$(decoded_seconds "${ours[@]}")
audio_pipe=$(decoded_seconds "$work/pipeline.mp3")
audio_engine=$(python3 -c 'import sys, wave
w = wave.open(sys.argv[1]); print("%.1f" % (w.getnframes() / w.getframerate()))' "$work/engine.wav")
awk -v a="$audio_ours" -v w="$((t1 - t0))" -v b="$audio_pipe" -v v="$((t2 - t1))" -v n="${#ours[@]}" \
    -v c="$audio_engine" -v e="$((t3 - t2))" -v p1="$((c1 - c0))" -v p2="$((c2 - c1))" -v p3="$((c3 - c2))" 'BEGIN {
  r1 = a / (w / 1000); r2 = b / (v / 1000); r3 = c / (e / 1000)
  printf "vorandel: %d MP3 files, %.1f s of audio in %.2f s = %.0f audio s per s\n", n, a, w / 1000, r1
  printf "pipeline: %.1f s of audio in %.2f s = %.0f audio s per s\n", b, v / 1000, r2
  printf "espeak-ng -w alone: %.1f s of audio in %.2f s = %.0f audio s per s\n", c, e / 1000, r3
  printf "ratio vorandel / pipeline: %.2f\n", r1 / r2
  printf "ratio vorandel / espeak-ng -w alone: %.2f\n", r1 / r3
  q1 = a / (p1 / 1000); q2 = b / (p2 / 1000); q3 = c / (p3 / 1000)
  printf "processor time: vorandel %.2f s, pipeline %.2f s, espeak-ng -w %.2f s\n", p1 / 1000, p2 / 1000, p3 / 1000
  printf "ratio of audio s per processor s, vorandel / pipeline: %.2f\n", q1 / q2
  printf "ratio of audio s per processor s, vorandel / espeak-ng -w alone: %.2f\n", q1 / q3 }'
