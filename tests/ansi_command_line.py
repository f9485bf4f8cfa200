"""`orbaline /ANSI folder` on a copy of the shared corpus of book documents,
as a user's script would run it: no display, a program folder and home of its
own, the boxes answered by script, the cues logged.

Every book of the copy (all in one folder, a DOS text named "dos" without
extension and an HTML page named "quijote.txt" among them) must end with one
".txt" text beside it, no work file ".@" left, every source kept as it was
(the page named ".txt" replaced by its text; a Word or RTF text in DOS code
may leave its ".asc" intermediate), the progress tones rising from
170 Hz in each pass, then the end cue. An empty folder gives the box "No hay
archivos para convertir"; a folder on a network volume is refused, naming its
mount point. The EPUB, DOCX and ODT books of the corpus's "modern" folder,
when present, get one text each too, in reading order.

    ansi_command_line.py /path/to/orbaline /path/to/shared
Exit 77 when the corpus is absent."""
import math, os, re, shutil, subprocess, sys, tempfile

NOTHING = "No hay archivos para convertir"


def run(binary, root, args, extra_env=None):
    folder = os.path.join(root, "programa")
    if not os.path.isdir(folder):
        shutil.copytree(os.path.join(os.path.dirname(binary), "accesori"), os.path.join(folder, "accesori"))
        with open(os.path.join(folder, "orbaline.ini"), "w", encoding="utf-8") as f: f.write("")
    asked, answers, cues = (os.path.join(root, n) for n in ("asked.txt", "answers.txt", "cues.txt"))
    open(answers, "w").close()
    for f in (asked, cues):
        if os.path.exists(f): os.remove(f)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update({"HOME": os.path.join(root, "home"), "XDG_CONFIG_HOME": os.path.join(root, "home/.config"),
                "XDG_DATA_HOME": os.path.join(root, "home/.local/share"), "ORBALINE_HOME": folder,
                "ORBALINE_LIBRARY_PATH": os.path.join(root, "lib"), "ORBALINE_ALSA_DEVICE": "null",
                "ORBALINE_AUDIO_SINK": "fakesink", "ORBALINE_ANSWERS": answers, "ORBALINE_ASKED": asked,
                "ORBALINE_CUE_LOG": cues, "ORBALINE_SOFFICE": "", "LC_ALL": "C.UTF-8"})
    env.update(extra_env or {})
    p = subprocess.run([binary] + args, env=env, capture_output=True, text=True, timeout=600)
    read = lambda f: open(f, encoding="utf-8").read().splitlines() if os.path.exists(f) else []
    return p.returncode, p.stderr, read(asked), read(cues)


def rising_from_170(hz):
    return all(abs(f - 170.0 * 2 ** (i / 48)) < 0.02 for i, f in enumerate(hz))


def check_corpus_run(binary, root, docs, failures):
    origin = os.path.join(root, "origen")
    os.makedirs(origin)
    renamed = {"es-quijote-cap1-8-dos850.txt": "dos", "es-quijote-latin1.htm": "quijote.txt"}
    sources = {}
    for kind in sorted(os.listdir(docs)):
        if not os.path.isdir(os.path.join(docs, kind)): continue
        for name in sorted(os.listdir(os.path.join(docs, kind))):
            target = renamed.get(name, name)
            shutil.copyfile(os.path.join(docs, kind, name), os.path.join(origin, target))
            sources[target] = open(os.path.join(origin, target), "rb").read()

    status, err, asked, cues = run(binary, root, ["/ANSI", origin])
    if status != 0 or asked:
        failures.append(f"corpus run: status {status}, stderr {err!r}, boxes {asked}")

    names = set(os.listdir(origin))
    leftovers = [n for n in names if n.endswith(".@") or n.endswith("~")]
    if leftovers: failures.append(f"work files left: {leftovers}")
    texts = {os.path.splitext(n)[0] + ".txt" for n in sources}
    missing = sorted(t for t in texts if t not in names)
    if missing: failures.append(f"books without their text: {missing}")
    # A Word or RTF text judged DOS text or Braille code goes on through an
    # intermediate of that name, which stays.
    intermediates = {os.path.splitext(n)[0] + e for n in sources if n.endswith((".doc", ".rtf")) for e in (".asc", ".bra")}
    extra = sorted(names - texts - set(sources) - intermediates)
    if extra: failures.append(f"files nobody asked for: {extra}")
    changed = [n for n, b in sources.items() if n != "quijote.txt" and open(os.path.join(origin, n), "rb").read() != b]
    if changed: failures.append(f"sources changed: {changed}")

    text = lambda n: open(os.path.join(origin, n), "rb").read()
    quijote = text("quijote.txt")
    if b"<" in quijote or b"\xe1" not in quijote or b"\r\n\r\n" in quijote or len(quijote) < 1000000:
        failures.append("quijote.txt: tags, no accents, empty lines or too short")
    entities = text("es-quijote-entities.txt")
    if b"&aacute;" in entities or b"\xf1" not in entities or b"<p" in entities:
        failures.append("es-quijote-entities.txt: entities or tags left")
    if b"\xf1" not in text("dos.txt") or b"\xa4" in text("dos.txt"):
        failures.append("dos.txt: the DOS ñ (A4) was not turned into F1")
    sarmiento = text("es-wikipedia-sarmiento.txt")
    if b"<div" in sarmiento or b"Sarmiento" not in sarmiento:
        failures.append("es-wikipedia-sarmiento.txt is not clean text")
    for pdf in ("es-apuntes-fis-pdftex", "es-apuntes-so-xetex", "es-manual-word2016"):
        body = text(pdf + ".txt")
        if b" de " not in body or b"no pudo ser convertido" in body:
            failures.append(f"{pdf}.txt holds no PDF text")

    tones = [float(m.group(1)) for l in cues if (m := re.match(r"progress tone ([0-9.]+) ", l))]
    pdfs = sum(1 for n in sources if n.endswith(".pdf"))
    others = len(sources) - pdfs
    if len(tones) != len(sources) or not rising_from_170(tones[:pdfs]) or not rising_from_170(tones[pdfs:]):
        failures.append(f"progress tones: {tones} (expected {pdfs} then {others}, each rising from 170 Hz)")
    if not cues or not cues[-1].startswith("end-of-copy"):
        failures.append(f"the last cue is not the end cue: {cues[-1:]}")
    print(f"ok: /ANSI on the corpus ({len(sources)} books)" if not failures else "corpus run failed")


def check_modern_run(binary, root, modern, failures):
    """The zip-packed books (EPUB, DOCX, ODT): one text each, in reading order."""
    origin = os.path.join(root, "modernos")
    os.makedirs(origin)
    sources = {}
    for kind in sorted(os.listdir(modern)):
        if not os.path.isdir(os.path.join(modern, kind)): continue
        for name in sorted(os.listdir(os.path.join(modern, kind))):
            # The same text in three formats: one base name each.
            base, ext = os.path.splitext(name)
            target = f"{base}-{kind}{ext}" if base.startswith("es-") else name
            shutil.copyfile(os.path.join(modern, kind, name), os.path.join(origin, target))
            sources[target] = open(os.path.join(origin, target), "rb").read()
    status, err, asked, cues = run(binary, root, ["/ANSI", origin])
    if status != 0 or asked:
        failures.append(f"modern books: status {status}, stderr {err!r}, boxes {asked}")
    names = set(os.listdir(origin))
    texts = {os.path.splitext(n)[0] + ".txt" for n in sources}
    if names != texts | set(sources):
        failures.append(f"modern books: missing {sorted(texts - names)}, extra {sorted(names - texts - set(sources))}")
    changed = [n for n, b in sources.items() if open(os.path.join(origin, n), "rb").read() != b]
    if changed: failures.append(f"modern sources changed: {changed}")
    read = lambda n: open(os.path.join(origin, n), "rb").read() if os.path.exists(os.path.join(origin, n)) else b""
    for n in texts:
        body = read(n)
        if b"\r\n\r\n" in body: failures.append(f"{n}: empty lines")
    moby = read("moby-dick.txt")
    first, last = moby.find(b"Call me Ishmael."), moby.find(b"only found another orphan.")
    if first < 0 or last < first: failures.append("moby-dick.txt: not in reading order")
    for kind in ("epub", "docx", "odt"):
        if b"Se me permitir\xe1" not in read(f"es-trafalgar-pandoc-{kind}.txt"):
            failures.append(f"es-trafalgar-pandoc-{kind}.txt: no Windows-1252 text")
    print(f"ok: /ANSI on the modern books ({len(sources)} books)" if not failures else "modern books run failed")


def check_errors(binary, root, failures):
    empty = os.path.join(root, "vacio")
    os.makedirs(empty)
    status, err, asked, cues = run(binary, root, ["/ANSI", empty])
    boxes = [l for l in asked if l.startswith("caja aceptar error") and NOTHING in l]
    if status != 0 or len(boxes) != 1:
        failures.append(f"empty origin: status {status}, boxes {asked}")

    remote = os.path.join(root, "red")
    os.makedirs(remote)
    with open(os.path.join(remote, "libro.htm"), "w") as f: f.write("<html><body><p>x</p></body></html>")
    mountinfo = os.path.join(root, "mountinfo")
    with open(mountinfo, "w") as f:
        f.write(f"1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 0:50 / {remote} rw - cifs //servidor/libros rw\n")
    status, err, asked, cues = run(binary, root, ["/ANSI", remote], {"ORBALINE_MOUNTINFO": mountinfo})
    message = f"Error: No puedo convertir archivos en [{remote}]"
    if status != 1 or message not in err.splitlines() or os.listdir(remote) != ["libro.htm"]:
        failures.append(f"network origin: status {status}, stderr {err!r}, files {os.listdir(remote)}")
    print("ok: empty and network origins" if not failures else "error cases failed")


def main(binary, shared):
    docs = os.path.join(shared, "corpus", "docs")
    if not os.path.isdir(docs):
        print(f"skipped: no corpus at {docs}")
        return 77
    binary = os.path.abspath(binary)
    root = tempfile.mkdtemp(prefix=f"orb-ansi-{os.getpid()}-")
    try:
        for d in ("home", "lib"): os.makedirs(os.path.join(root, d))
        failures = []
        check_corpus_run(binary, root, docs, failures)
        modern = os.path.join(shared, "corpus", "modern")
        if os.path.isdir(modern): check_modern_run(binary, root, modern, failures)
        else: print(f"modern books skipped: no corpus at {modern}")
        check_errors(binary, root, failures)
        if failures:
            print("FAILED:\n  " + "\n  ".join(failures), file=sys.stderr)
            return 1
        print("passed")
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(f"usage: {sys.argv[0]} /path/to/orbaline /path/to/shared", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
