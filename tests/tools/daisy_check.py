#!/usr/bin/env python3
"""Checks a DAISY 2.0 book folder the way a player would need it:

  daisy_check.py BOOK_FOLDER [--title TITLE]

- ncc.html and every SMIL file are well-formed (xmllint --noout);
- ids are unique within each file;
- every NCC link names an existing SMIL file (exact name) and an id in it;
- every SMIL text element's src names an id of ncc.html;
- every audio file exists under the exact name used;
- the clips of a SMIL file run in order (each begins where or after the one
  before ended, none ends before it begins), and the last one ends within
  50 ms of the audio's length as gst-discoverer reads it;
- ncc:tocitems, ncc:page-normal, ncc:totaltime and dc:title agree with the
  book (and with TITLE when given).
Prints one line per fault; exit status 0 when there is none, 1 otherwise."""
import os, re, subprocess, sys
import xml.etree.ElementTree as ET

faults = []


def fault(text):
    faults.append(text)
    print("daisy_check:", text)


def parse(path):
    if subprocess.run(["xmllint", "--noout", path], capture_output=True).returncode != 0:
        fault(f"{os.path.basename(path)}: not well-formed")
        return None
    return ET.parse(path).getroot()


def ids(root, name):
    seen = set()
    for e in root.iter():
        i = e.get("id")
        if i is None: continue
        if i in seen: fault(f"{name}: id {i} twice")
        seen.add(i)
    return seen


def length_ms(path, cache={}):
    if path not in cache:
        out = subprocess.run(["gst-discoverer-1.0", path], capture_output=True, text=True).stdout
        m = re.search(r"Duration: (\d+):(\d+):(\d+)\.(\d+)", out)
        cache[path] = None if not m else (int(m[1]) * 3600 + int(m[2]) * 60 + int(m[3])) * 1000 + int(m[4][:3].ljust(3, "0"))
    return cache[path]


def npt(value):
    m = re.fullmatch(r"npt=([0-9.]+)s", value or "")
    return None if not m else round(float(m[1]) * 1000)


def meta(root, name):
    for e in root.iter("meta"):
        if e.get("name") == name: return e.get("content")
    return None


def main():
    args = sys.argv[1:]
    title = None
    if "--title" in args:
        i = args.index("--title")
        title = args[i + 1]
        del args[i:i + 2]
    book = args[0]
    files = set(os.listdir(book))
    if "ncc.html" not in files:
        fault("no ncc.html")
        return 1
    ncc = parse(os.path.join(book, "ncc.html"))
    if ncc is None: return 1
    ncc_ids = ids(ncc, "ncc.html")
    body = ncc.find("body")
    entries = [e for e in body if e.get("id")] if body is not None else []
    smils = {}
    for a in ncc.iter("a"):
        href = a.get("href", "")
        smil, _, frag = href.partition("#")
        if smil not in files:
            fault(f"ncc.html: {href} names no file")
            continue
        if smil not in smils:
            root = parse(os.path.join(book, smil))
            smils[smil] = (root, ids(root, smil) if root is not None else set())
        if frag not in smils[smil][1]: fault(f"ncc.html: {href} names no id of {smil}")
    total = 0
    for audio_name in sorted(f for f in files if f.lower().endswith(".mp3")):
        total += length_ms(os.path.join(book, audio_name)) or 0
    for smil, (root, _) in smils.items():
        if root is None: continue
        for t in root.iter("text"):
            src = t.get("src", "")
            if not src.startswith("ncc.html#") or src[9:] not in ncc_ids: fault(f"{smil}: text src {src} names no NCC id")
        last_end, last_audio = None, None
        for a in root.iter("audio"):
            src = a.get("src")
            if src not in files:
                fault(f"{smil}: audio {src} missing")
                continue
            begin, end = npt(a.get("clip-begin")), npt(a.get("clip-end"))
            if begin is None or end is None or end < begin: fault(f"{smil}: clip {a.get('id')} has bad times")
            elif last_end is not None and src == last_audio and begin < last_end:
                fault(f"{smil}: clip {a.get('id')} begins before the one before ends")
            last_end, last_audio = end, src
        if last_end is not None and last_audio in files:
            length = length_ms(os.path.join(book, last_audio))
            if length is None or abs(length - last_end) > 50:
                fault(f"{smil}: last clip ends at {last_end} ms, {last_audio} lasts {length} ms")
    pages = [e for e in entries if e.tag == "span" and e.get("class") == "page-normal"]
    if meta(ncc, "ncc:tocitems") != str(len(entries)): fault(f"ncc:tocitems {meta(ncc, 'ncc:tocitems')}, entries {len(entries)}")
    if meta(ncc, "ncc:page-normal") != str(len(pages)): fault(f"ncc:page-normal {meta(ncc, 'ncc:page-normal')}, pages {len(pages)}")
    s = total // 1000
    hms = [f"{x // 3600:02d}:{x // 60 % 60:02d}:{x % 60:02d}" for x in (s - 1, s, s + 1) if x >= 0]
    if meta(ncc, "ncc:totaltime") not in hms: fault(f"ncc:totaltime {meta(ncc, 'ncc:totaltime')}, audio {hms[len(hms) // 2]}")
    head_title = ncc.findtext("head/title")
    if meta(ncc, "dc:title") != head_title: fault(f"dc:title {meta(ncc, 'dc:title')!r}, title {head_title!r}")
    if title is not None and meta(ncc, "dc:title") != title: fault(f"dc:title {meta(ncc, 'dc:title')!r}, expected {title!r}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
