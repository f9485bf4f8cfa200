#!/bin/bash
# Makes demos/daisy/libdaisy.zip: a two-section DAISY 2.02 book whose sound
# is spoken by vorandel with the program's speech library (MP3 through its
# lame encoder), a few seconds in all. Run after a build:
#   scripts/make-demo-daisy.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/${1:-build}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/out" "$work/libro"
cat > "$work/home/vorandel.ini" <<INI
LINGUA=SP
DESTINAZIONE=$work/out
VOXDLL=$bin/libvox.so
MP3DLL=$bin/liblame_enc.so
CONFERMACANCELLA=NO
INI
printf 'Libro de prueba de ORBALINE. Primera parte: el faro.\r\n' | iconv -f utf-8 -t cp1252 > "$work/parte1.txt"
printf 'Segunda parte: el puerto. Fin del libro.\r\n' | iconv -f utf-8 -t cp1252 > "$work/parte2.txt"
VORANDEL_HOME="$work/home" "$bin/vorandel" "$work/parte1.txt" "$work/parte2.txt" >/dev/null
for n in 1 2; do
  cp "$work/out/parte$n/001.mp3" "$work/libro/parte$n.mp3"
  lame --quiet --decode "$work/libro/parte$n.mp3" "$work/parte$n.wav"
done
python3 - "$work" "$root/demos/daisy/libdaisy.zip" <<'PY'
import sys, wave, zipfile, os
work, target = sys.argv[1], sys.argv[2]
titles = ["Primera parte: el faro", "Segunda parte: el puerto"]
secs = []
for n in (1, 2):
    with wave.open(f"{work}/parte{n}.wav") as w:
        secs.append(w.getnframes() / w.getframerate())
total = sum(secs)
def hms(s):
    s = int(round(s)); return f"{s // 3600:02d}:{s % 3600 // 60:02d}:{s % 60:02d}"
head = '<?xml version="1.0" encoding="utf-8"?>\n'
ncc = head + f'''<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8" />
<title>Libro de prueba de ORBALINE</title>
<meta name="dc:title" content="Libro de prueba de ORBALINE" />
<meta name="dc:creator" content="ORBALINE" />
<meta name="dc:format" content="Daisy 2.02" />
<meta name="dc:identifier" content="orbaline-demo-1" />
<meta name="dc:language" content="es" />
<meta name="ncc:charset" content="utf-8" />
<meta name="ncc:multimediaType" content="audioNcc" />
<meta name="ncc:tocItems" content="2" />
<meta name="ncc:totalTime" content="{hms(total)}" />
<meta name="ncc:files" content="5" />
<meta name="ncc:depth" content="1" />
<meta name="ncc:pageNormal" content="0" />
<meta name="ncc:pageFront" content="0" />
<meta name="ncc:pageSpecial" content="0" />
<meta name="ncc:maxPageNormal" content="0" />
<meta name="ncc:generator" content="ORBALINE" />
</head>
<body>
''' + "".join(f'<h1 class="{"title" if n == 1 else "section"}" id="h{n}"><a href="parte{n}.smil#t{n}">{t}</a></h1>\n' for n, t in zip((1, 2), titles)) + '</body>\n</html>\n'
def smil(n, s, before):
    return head + f'''<!DOCTYPE smil PUBLIC "-//W3C//DTD SMIL 1.0//EN" "http://www.w3.org/TR/REC-smil/SMIL10.dtd">
<smil>
<head>
<meta name="dc:format" content="Daisy 2.02" />
<meta name="dc:title" content="Libro de prueba de ORBALINE" />
<meta name="ncc:totalElapsedTime" content="{hms(before)}" />
<meta name="ncc:timeInThisSmil" content="{hms(s)}" />
<layout><region id="txtView" /></layout>
</head>
<body>
<seq dur="{s:.3f}s">
<par endsync="last" id="t{n}">
<text src="ncc.html#h{n}" id="x{n}" />
<audio src="parte{n}.mp3" clip-begin="npt=0.000s" clip-end="npt={s:.3f}s" id="a{n}" />
</par>
</seq>
</body>
</smil>
'''
os.makedirs(os.path.dirname(target), exist_ok=True)
with zipfile.ZipFile(target + ".new", "w", zipfile.ZIP_DEFLATED) as z:
    def put(name, data):
        info = zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0)); info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, data)
    put("libdaisy/ncc.html", ncc)
    put("libdaisy/parte1.smil", smil(1, secs[0], 0))
    put("libdaisy/parte2.smil", smil(2, secs[1], secs[0]))
    for n in (1, 2):
        put(f"libdaisy/parte{n}.mp3", open(f"{work}/libro/parte{n}.mp3", "rb").read())
os.replace(target + ".new", target)
print(f"{target}: {total:.1f} s of speech")
PY
