#!/bin/bash
# The converter against the shell pipeline espeak-ng | lame on the same
# 100 KB of Spanish text (16 KB fragments, 11025 Hz, 32 kbit/s), and against
# the speech engine alone (espeak-ng -w, synthesis only, same voice and text):
# the most a converter on this engine can give. The engine runs twice: at its
# own default rate and at the converter's rate (VELOCITA=200 words a minute),
# which speaks the same text in fewer audio seconds. Reports audio seconds per
# wall-clock second of each and the converter's ratios to the others.
# The four programs run in turn, ROUNDS times (default 3); each figure is the
# median of its rounds, since a shared machine's speed drifts by a tenth from
# one run to the next.
#   bench/vorandel_vs_pipeline.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
text=${ORB_BENCH_TEXT:-$root/../shared/corpus/texts/es_trafalgar_galdos.cp1252.txt}
rounds=${ROUNDS:-3}
[ -f "$text" ] || { echo "no Spanish Windows-1252 text at $text (set ORB_BENCH_TEXT)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/out"

head -c 102400 "$text" > "$work/libro.txt"
iconv -f CP1252 -t UTF-8 "$work/libro.txt" > "$work/libro.utf8.txt"
speed=200
cat > "$work/home/vorandel.ini" <<INI
LINGUA=SP
DESTINAZIONE=$work/out
VOXDLL=$build/bin/libvox.so
MP3DLL=$build/bin/liblame_enc.so
FRAMMENTI=16
SAMPLE=11025
BITRATE=32
VELOCITA=$speed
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
wav_seconds() {
  python3 -c 'import sys, wave
w = wave.open(sys.argv[1]); print("%.1f" % (w.getnframes() / w.getframerate()))' "$1"
}

# One line per run: name, wall ms, processor ms.
run() {  # name command...
  local name=$1 t0 t1 c0 c1
  shift
  cpu_ms c0; t0=$(now_ms)
  "$@"
  t1=$(now_ms); cpu_ms c1
  echo "$name $((t1 - t0)) $((c1 - c0))" >> "$work/runs"
}
converter() {
  rm -rf "$work/out"; mkdir "$work/out"
  (cd "$work" && VORANDEL_HOME="$work/home" "$build/bin/vorandel" "$work/libro.txt")
}
pipeline() {
  espeak-ng -v es --stdout -f "$work/libro.utf8.txt" |
    lame --silent --resample 11.025 -m m -b 32 - "$work/pipeline.mp3"
}

# The machine's load tells whether the figures can be compared at all.
echo "load average (1, 5, 15 min) before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 0; i < rounds; i++)); do
  run vorandel converter
  run pipeline pipeline
  run engine espeak-ng -v es -w "$work/engine.wav" -f "$work/libro.utf8.txt"
  run engine_same_rate espeak-ng -v es -s "$speed" -w "$work/engine_same.wav" -f "$work/libro.utf8.txt"
done
echo "load average (1, 5, 15 min) after: $(cut -d' ' -f1-3 /proc/loadavg)"

mapfile -t ours < <(find "$work/out" -name '*.mp3' | sort)
[ "${#ours[@]}" -gt 0 ] || { echo "vorandel produced no MP3 file"; exit 1; }
audio=("vorandel $(decoded_seconds "${ours[@]}")" "pipeline $(decoded_seconds "$work/pipeline.mp3")"
       "engine $(wav_seconds "$work/engine.wav")" "engine_same_rate $(wav_seconds "$work/engine_same.wav")")
printf '%s\n' "${audio[@]}" > "$work/audio"

awk -v n="${#ours[@]}" -v rounds="$rounds" -v speed="$speed" '
  function median(name, col,   k, i, j, t, v) {
    k = 0
    for (i = 1; i <= runs; i++) if (who[i] == name) v[++k] = (col == 2 ? wall[i] : cpu[i])
    for (i = 2; i <= k; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
  }
  FNR == NR { audio[$1] = $2; next }
  { who[++runs] = $1; wall[runs] = $2; cpu[runs] = $3 }
  END {
    split("vorandel pipeline engine engine_same_rate", names, " ")
    label["vorandel"] = sprintf("vorandel (%d MP3 files)", n)
    label["pipeline"] = "pipeline"
    label["engine"] = "espeak-ng -w alone, default rate"
    label["engine_same_rate"] = sprintf("espeak-ng -w alone, -s %d", speed)
    printf "medians of %d rounds\n", rounds
    for (i = 1; i <= 4; i++) {
      m = names[i]; w[m] = median(m, 2) / 1000; p[m] = median(m, 3) / 1000
      r[m] = audio[m] / w[m]; q[m] = audio[m] / p[m]
      printf "%s: %.1f s of audio in %.2f s = %.0f audio s per s (processor %.2f s)\n", label[m], audio[m], w[m], r[m], p[m]
    }
    printf "ratio vorandel / pipeline: %.2f\n", r["vorandel"] / r["pipeline"]
    printf "ratio vorandel / espeak-ng -w alone at the same rate: %.2f\n", r["vorandel"] / r["engine_same_rate"]
    printf "ratio vorandel / espeak-ng -w alone at its default rate: %.2f\n", r["vorandel"] / r["engine"]
    printf "ratio of audio s per processor s, vorandel / pipeline: %.2f\n", q["vorandel"] / q["pipeline"]
    printf "ratio of audio s per processor s, vorandel / espeak-ng -w alone at the same rate: %.2f\n", q["vorandel"] / q["engine_same_rate"]
  }' "$work/audio" "$work/runs"
