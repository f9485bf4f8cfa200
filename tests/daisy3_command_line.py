"""`orbaline /Daisy book destination` on copies of the shared DAISY 3 books,
as a user's script would run it (the helpers of daisy_mp3_command_line.py).

Whole files: every audio file the spine's SMIL files play lands once, byte
for byte, numbered in order of first reference (the WAV book's files as
lame made them, beside their WAV). Clips on (CortarClipsDaisy=1): one track
per heading, track 0 the title section, their lengths adding up to the
clips (179.064 s), not to the files (157.847 s); titles in the tags.

    daisy3_command_line.py /path/to/orbaline /path/to/shared
Exit 77 when the corpus is absent."""
import os, re, shutil, struct, sys, tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from daisy_mp3_command_line import INI, check, convert, infos, numbered  # noqa: E402


def spine_audio(book):
    """The audio files in order of first reference, read here with plain
    patterns, apart from the program's reader."""
    opf = next(f for f in sorted(os.listdir(book)) if f.lower().endswith(".opf"))
    text = open(os.path.join(book, opf), encoding="utf-8-sig").read()
    items = {m.group(1): m.group(2) for m in re.finditer(r'<item\b[^>]*?id="([^"]+)"[^>]*?href="([^"]+)"', text)}
    items.update({m.group(2): m.group(1) for m in re.finditer(r'<item\b[^>]*?href="([^"]+)"[^>]*?id="([^"]+)"', text)})
    seen, order = set(), []
    for idref in re.findall(r'<itemref\b[^>]*idref="([^"]+)"', text):
        href = items.get(idref, "")
        if not href.lower().endswith(".smil"): continue
        smil = open(os.path.join(book, href), encoding="utf-8-sig").read()
        for src in re.findall(r'<audio\b[^>]*\bsrc="([^"]+)"', smil):
            if src.lower() not in seen:
                seen.add(src.lower())
                order.append(src)
    return order


def mp3_seconds(path):
    """Length heard: frames from the encoder's information frame, less its
    delay and padding."""
    data = open(path, "rb").read()
    at = 0
    if data[:3] == b"ID3":
        at = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9])
    h = struct.unpack(">I", data[at:at + 4])[0]
    version = (h >> 19) & 3  # 3: MPEG 1
    rate = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}[version][(h >> 10) & 3]
    per_frame = 1152 if version == 3 else 576
    tag = max(data.find(b"Info", at, at + 200), data.find(b"Xing", at, at + 200))
    if tag < 0: return None
    flags = struct.unpack(">I", data[tag + 4:tag + 8])[0]
    frames = struct.unpack(">I", data[tag + 8:tag + 12])[0] if flags & 1 else 0
    lame = tag + 8 + 4 * bool(flags & 1) + 4 * bool(flags & 2) + 100 * bool(flags & 4) + 4 * bool(flags & 8)
    d = data[lame + 21:lame + 24]
    delay, padding = (d[0] << 4) | (d[1] >> 4), ((d[1] & 15) << 8) | d[2]
    return (frames * per_frame - delay - padding) / rate


def main(binary, shared):
    corpus = os.path.join(shared, "corpus", "daisy3")
    if not os.path.isdir(os.path.join(corpus, "en-dontworrybehappy-tpb")):
        print("the shared DAISY 3 corpus is absent"); return 77
    binary = os.path.abspath(binary)
    root = tempfile.mkdtemp(prefix=f"orb-daisy3-{os.getpid()}-")
    failures = []
    try:
        for d in ("home", "lib"): os.makedirs(os.path.join(root, d))
        for name in ["en-dontworrybehappy-tpb", "en-dontworrybehappy-audioonly-npt", "en-chimpanzees-obi",
                     "en-saveasdaisy-manual", "en-minimal-one-mp3", "en-z3986-2002-wav"]:
            dest = os.path.join(root, name)
            book, status, err, boxes, kept = convert(binary, root, corpus, name, dest)
            order = [os.path.splitext(a)[0] + ".mp3" for a in spine_audio(book)]
            got = sorted(os.listdir(dest))
            same = all(open(os.path.join(dest, n), "rb").read() == open(os.path.join(book, o), "rb").read()
                       for n, o in zip(numbered(0, len(order)), order))
            wav = name.endswith("wav")
            check(failures, f"{name}: {len(order)} files in spine order, byte for byte",
                  status == 0 and (kept or wav) and order and got[:len(order)] == numbered(0, len(order)) and same,
                  f"status {status} {err!r} boxes {boxes} files {got[:4]} order {order[:4]}")

        # Clips on: tracks follow the clips, titles are the headings.
        ini = INI + "CortarClipsDaisy=1\n"
        dest = os.path.join(root, "clips")
        book, status, err, boxes, kept = convert(binary, root, corpus, "en-dontworrybehappy-tpb", dest, ini)
        got = sorted(os.listdir(dest))
        lengths = [mp3_seconds(os.path.join(dest, n)) for n in got]
        first = open(os.path.join(dest, got[1]), "rb").read(400) if len(got) > 1 else b""
        check(failures, "en-dontworrybehappy-tpb, clips on: 5 tracks adding up to 179.064 s",
              status == 0 and kept and not infos(boxes) and
              got == ["0000 - Don't Worry, Be Happy Lyrics.mp3", "0001 - Introductio.mp3",
                      "0002 - Versa media, pre peripetum.mp3", "0003 - Concludio.mp3", "0004 - Notes.mp3"] and
              None not in lengths and abs(sum(lengths) - 179.064) < 0.1 and
              "Introductio".encode("utf-16-le") in first,
              f"status {status} {err!r} boxes {boxes} files {got} lengths {lengths}")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for f in failures: print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
