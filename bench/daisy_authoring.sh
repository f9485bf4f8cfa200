#!/bin/bash
# The book projects' WAV steps against their plain tools, in one run, each
# the median of three on cached files:
#  - normalising a 10-minute 22050 Hz mono WAV against
#    `sox in.wav out.wav gain -n -0.087` (99 % of full scale): time ratio
#    ours / sox (the aim: at most 1.2);
#  - appending a 10-second take to a 30-minute WAV in place against a `cp`
#    of that file (what rewriting it would cost; the .bak copy is taken
#    before either): time ratio append / cp (the aim: at most 0.05).
# Usage: bench/daisy_authoring.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
driver="$root/$build/bin/daisy_authoring_bench"
[ -x "$driver" ] || { echo "build $build first (daisy_authoring_bench not found)"; exit 1; }
command -v sox >/dev/null || { echo "sox is not installed"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sox -n -r 22050 -c 1 -b 16 "$work/diez.wav" synth 600 sine 300-3000 vol 0.4
sox -n -r 22050 -c 1 -b 16 "$work/treinta.wav" synth 1800 sine 440 vol 0.4
sox -n -r 22050 -c 1 -b 16 "$work/toma.wav" synth 10 sine 660 vol 0.4
cat "$work"/*.wav > /dev/null

ms() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

ours=() sox_runs=() append=() cp_runs=()
for i in 1 2 3; do
  rm -f "$work/n.wav" "$work/s.wav"
  ours+=("$("$driver" normalise "$work/diez.wav" "$work/n.wav" | cut -d. -f1)")
  sox_runs+=("$(ms sox "$work/diez.wav" "$work/s.wav" gain -n -0.087)")
  cp "$work/treinta.wav" "$work/t.wav"
  sync
  append+=("$("$driver" append "$work/t.wav" "$work/toma.wav")")
  rm -f "$work/c.wav"
  cp_runs+=("$(ms cp "$work/treinta.wav" "$work/c.wav")")
done
n=$(median "${ours[@]}") s=$(median "${sox_runs[@]}")
a=$(median "${append[@]}") c=$(median "${cp_runs[@]}")
echo "normalise 10 min 22050 Hz: ours ${n} ms, sox ${s} ms, ratio $(awk -v a="$n" -v b="$s" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }')"
echo "append 10 s to 30 min: ours ${a} ms, cp ${c} ms, ratio $(awk -v a="$a" -v b="$c" 'BEGIN { if (b < 1) b = 1; printf "%.3f", a / b }')" \
  "(load: $(cut -d' ' -f1-3 /proc/loadavg))"
