#!/bin/bash
# Reliability of a real conversion: the converter is killed (SIGKILL) at
# random moments and resumed with /R until it finishes; every time the
# result must be the uninterrupted run's file names, no partial MP3 file,
# and every MP3 decoding to the uninterrupted run's length (see tolerance).
# Then a file-size limit makes a write fail: the run must end with the write
# message and leave a restore file that resumes to the same result.
#   tests/kill_resume.sh <program folder> [kill points] [seed]
# Exits 77 (skipped) when the speech library cannot speak yet.
set -uo pipefail
bin=$(cd "$1" && pwd)
points=${2:-24}
RANDOM=${3:-4242}
work=$(mktemp -d /tmp/kill_resume.XXXXXX)
trap 'rm -rf "$work"' EXIT
home="$work/home"; out="$work/out"; mkdir -p "$home" "$out"
# Samples per MP3 frame at 11025 Hz. The speech engine itself gives a
# fragment up to about 1100 samples more or fewer depending on what the
# process spoke before it (measured: a resumed run's first fragment against
# the same fragment later in an uninterrupted run), and the encoder rounds
# each file up to whole frames, so lengths are compared within three frames:
# a lost or repeated fragment is still far outside that.
frame=576
tolerance=$((3 * frame))

# A Spanish text of numbered paragraphs, about 4.6 KB: fragments of 1 KB.
for i in $(seq 1 20); do
  printf 'Párrafo %d. El faro se encendía cada tarde a las siete, cuando el sol tocaba el horizonte y los pescadores volvían al puerto. Marta lo miraba desde la ventana de la cocina, contando los segundos entre un destello y otro.\r\n\r\n' "$i"
done | iconv -f UTF-8 -t CP1252 > "$work/faro.txt"

cat > "$home/vorandel.ini" <<INI
LINGUA=SP
DESTINAZIONE=$out
VOXDLL=$bin/libvox.so
MP3DLL=$bin/liblame_enc.so
FRAMMENTI=1
CONFERMACANCELLA=NO
VERBOSITA=0
SAMPLE=11025
BITRATE=32
INI
restore="$home/vorandel.dat"

vorandel() { (cd "$work" && VORANDEL_HOME="$home" "$bin/vorandel" "$@"); }

# "name samples" per MP3 file, sorted; partial files are listed as such.
listing() {
  (cd "$out" && find . -type f | sort | while read -r f; do
    case "$f" in
      *.mp3)
        if lame --decode "$f" "$work/d.wav" >/dev/null 2>&1; then
          echo "$f $(( ($(stat -c %s "$work/d.wav") - 44) / 2 ))"
        else
          echo "$f UNDECODABLE"
        fi ;;
      *) echo "$f OTHER" ;;
    esac
  done)
}

same_files() {  # reference listing, listing
  paste -d' ' <(echo "$1") <(echo "$2") | awk -v f=$tolerance '
    NF != 4 || $1 != $3 || $2 == "UNDECODABLE" || $4 == "UNDECODABLE" { bad = 1; next }
    { d = $2 - $4; if (d < 0) d = -d; if (d > f) bad = 1 }
    END { exit bad }'
}

start=$(date +%s%N)
first=$(vorandel "$work/faro.txt")
reference_ms=$(( ($(date +%s%N) - start) / 1000000 ))
reference=$(listing)
if ! echo "$reference" | grep -q '\.mp3 [0-9]'; then
  echo "SKIP: no MP3 file from the uninterrupted run (speech library not ready?)"
  echo "$first"
  exit 77
fi
echo "uninterrupted run: ${reference_ms} ms"; echo "$reference"

failures=0
for k in $(seq 1 "$points"); do
  rm -rf "$out"; mkdir -p "$out"; rm -f "$restore"
  delay_ms=$(( RANDOM % (reference_ms + reference_ms / 5 + 1) ))
  (cd "$work" && VORANDEL_HOME="$home" exec "$bin/vorandel" "$work/faro.txt" >/dev/null) &
  pid=$!
  sleep "$(awk -v ms="$delay_ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # Resume while a restore file says the conversion is unfinished; without
  # one the run was killed before start-up saved it: start afresh.
  if [ -f "$restore" ]; then how=resumed; vorandel /R >/dev/null
  else how=restarted; vorandel "$work/faro.txt" >/dev/null; fi
  result=$(listing)
  if [ -f "$restore" ] || ! same_files "$reference" "$result"; then
    echo "FAIL: kill after ${delay_ms} ms ($how)"; echo "$result"
    failures=$((failures + 1))
  else
    echo "ok: kill after ${delay_ms} ms, $how"
  fi
done

# A write failure: a file-size limit below one MP3 file.
rm -rf "$out"; mkdir -p "$out"; rm -f "$restore"
message=$( (ulimit -f 8; vorandel "$work/faro.txt") 2>/dev/null )
if ! echo "$message" | grep -q 'ERRORE: Errore durante la scrittura del file ".*\.mp3" (codice 27)'; then
  echo "FAIL: write failure message"; echo "$message"; failures=$((failures + 1))
elif [ "$(tr -d '\r' < "$restore" | wc -l)" -lt 3 ] || find "$out" -name '*.part' | grep -q .; then
  echo "FAIL: restore file or partial file after the write failure"; failures=$((failures + 1))
else
  vorandel /R >/dev/null
  if same_files "$reference" "$(listing)" && [ ! -f "$restore" ]; then
    echo "ok: write failure reported, resumed to the same files"
  else
    echo "FAIL: resume after the write failure"; listing; failures=$((failures + 1))
  fi
fi

echo "$failures failure(s) in $((points + 1)) checks"
[ "$failures" -eq 0 ]
