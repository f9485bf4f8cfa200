"""`orbaline /Daisy book destination` on copies of the shared DAISY books, as
a user's script would run it: no display, a program folder and home of its
own (MP3 files not reduced, 4-digit numbers), the boxes answered by script.

Every referenced audio file must land once, byte for byte, numbered in the
order the SMIL files first play it; sound files no SMIL plays follow under
their own names with the foreign-files message, absent ones get the
missing-files message; a second run continues the numbers without asking;
a book split into two NCC files gives the same folder; a WAV book's files
go through lame, each MP3 left beside its WAV, and on a CD the book is
converted from its copy in the DAISY origin; names made from the
title are safe on any volume; the origin stays as it was; exit status 0.

    daisy_mp3_command_line.py /path/to/orbaline /path/to/shared
Exit 77 when the corpus is absent."""
import hashlib, os, re, shutil, subprocess, sys, tempfile, wave

INI = "[Detalles de copia]\nReducirMP3=2\nNNumNombreMP3=4\n"


def run(binary, root, args, ini=INI):
    folder = os.path.join(root, "programa")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(os.path.join(os.path.dirname(binary), "accesori"), os.path.join(folder, "accesori"))
    with open(os.path.join(folder, "orbaline.ini"), "w", encoding="utf-8") as f: f.write(ini)
    asked, answers = os.path.join(root, "asked.txt"), os.path.join(root, "answers.txt")
    open(answers, "w").close()
    if os.path.exists(asked): os.remove(asked)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update({"HOME": os.path.join(root, "home"), "XDG_CONFIG_HOME": os.path.join(root, "home/.config"),
                "XDG_DATA_HOME": os.path.join(root, "home/.local/share"), "ORBALINE_HOME": folder,
                "ORBALINE_LIBRARY_PATH": os.path.join(root, "lib"), "ORBALINE_ALSA_DEVICE": "null",
                "ORBALINE_AUDIO_SINK": "fakesink", "ORBALINE_ANSWERS": answers, "ORBALINE_ASKED": asked,
                "LC_ALL": "C.UTF-8"})
    p = subprocess.run([binary] + args, env=env, capture_output=True, text=True, timeout=120)
    boxes = open(asked, encoding="utf-8").read().splitlines() if os.path.exists(asked) else []
    return p.returncode, p.stderr, boxes


def tree_digest(folder, leave_out=()):
    h = hashlib.sha256()
    for base, dirs, files in sorted(os.walk(folder)):
        dirs.sort()
        for name in sorted(files):
            if name in leave_out: continue
            path = os.path.join(base, name)
            h.update(os.path.relpath(path, folder).encode() + open(path, "rb").read())
    return h.hexdigest()


def on_disk(folder, name):
    for entry in os.listdir(folder):
        if entry.lower() == name.lower(): return os.path.join(folder, entry)
    return None


def reading_order(book):
    """The audio files of the book in order of first reference: read here
    with plain patterns, apart from the program's reader."""
    ncc = open(on_disk(book, "ncc.html"), "rb").read().decode("utf-8", "replace")
    seen, order = set(), []
    for smil in re.findall(r'href="([^"#]+\.smil)', ncc, re.I):
        if smil.lower() in seen: continue
        seen.add(smil.lower())
        path = on_disk(book, smil)
        if not path: continue
        for src in re.findall(r'<audio\b[^>]*\bsrc="([^"]+)"', open(path, "rb").read().decode("utf-8", "replace"), re.I):
            if src.lower() in seen: continue
            seen.add(src.lower())
            if on_disk(book, src): order.append(on_disk(book, src))
    return order


def numbered(first, count):
    return [f"{n:04d}.mp3" for n in range(first, first + count)]


def check(failures, what, cond, detail=""):
    if not cond: failures.append(f"{what}: {detail}")
    else: print(f"ok: {what}")


def convert(binary, root, corpus, name, dest, ini=INI, book=None):
    if book is None:
        book = os.path.join(root, "libros", name)
        if not os.path.isdir(book):
            shutil.copytree(os.path.join(corpus, name), book)
            # A reader's copy of a book can be written.
            for base, _, files in os.walk(book):
                os.chmod(base, 0o755)
                for f in files: os.chmod(os.path.join(base, f), 0o644)
    before = tree_digest(book)
    os.makedirs(dest, exist_ok=True)
    status, err, boxes = run(binary, root, ["/Daisy", book, dest], ini)
    return book, status, err, boxes, before == tree_digest(book)


def infos(boxes):
    return [b.split("\t")[2] for b in boxes if b.startswith("caja aceptar informacion")]


def main(binary, shared):
    corpus = os.path.join(shared, "corpus", "daisy")
    if not os.path.isdir(os.path.join(corpus, "es-amis-ayuda")):
        print("the shared DAISY corpus is absent"); return 77
    binary = os.path.abspath(binary)
    root = tempfile.mkdtemp(prefix=f"orb-daisymp3-{os.getpid()}-")
    failures = []
    try:
        for d in ("home", "lib"): os.makedirs(os.path.join(root, d))

        # Every file once, byte for byte, in reading order; a second run
        # continues the numbers without a question.
        dest = os.path.join(root, "amis")
        book, status, err, boxes, kept = convert(binary, root, corpus, "es-amis-ayuda", dest)
        order = reading_order(book)
        got = sorted(os.listdir(dest))
        check(failures, "es-amis-ayuda: 56 files, each its audio file", status == 0 and kept and not boxes and
              len(order) == 56 and got == numbered(0, 56) and
              all(open(os.path.join(dest, n), "rb").read() == open(o, "rb").read() for n, o in zip(got, order)),
              f"status {status} {err!r} boxes {boxes} kept {kept} files {got[:3]}…")
        _, status, err, boxes, _ = convert(binary, root, corpus, "es-amis-ayuda", dest)
        check(failures, "es-amis-ayuda again: 0056-0111, no question",
              status == 0 and not boxes and sorted(os.listdir(dest)) == numbered(0, 112) and
              open(os.path.join(dest, "0056.mp3"), "rb").read() == open(order[0], "rb").read(),
              f"status {status} {err!r} boxes {boxes}")

        # Reading order, not name order; the same book in two NCC parts.
        dest = os.path.join(root, "brochure")
        book, status, err, boxes, kept = convert(binary, root, corpus, "en-daisy-brochure", dest)
        order = reading_order(book)
        firsts = [os.path.basename(o).lower()[:6] for o in order[:3]]
        whole = {n: open(os.path.join(dest, n), "rb").read() for n in os.listdir(dest)}
        check(failures, "en-daisy-brochure: 22 files in reading order",
              status == 0 and kept and sorted(whole) == numbered(0, 22) and firsts == ["d20006", "d20009", "d20003"] and
              all(whole[n] == open(o, "rb").read() for n, o in zip(numbered(0, 22), order)),
              f"status {status} {err!r} boxes {boxes} files {sorted(whole)} first {firsts}")
        split = os.path.join(root, "libros", "brochure-split")
        shutil.copytree(book, split)
        lines = open(os.path.join(split, "ncc.html"), "rb").read().split(b"\n")
        cut = next(i for i, l in enumerate(lines) if b"ncc_2" in l) + 1
        body = next(i for i, l in enumerate(lines) if b"<body" in l.lower())
        head = lines[:body + 1]
        open(os.path.join(split, "ncc.html"), "wb").write(b"\n".join(lines[:cut] + [b"</body>", b"</html>"]))
        open(os.path.join(split, "ncc00000.html"), "wb").write(b"\n".join(head + lines[cut:]))
        dest = os.path.join(root, "brochure-split")
        _, status, err, boxes, _ = convert(binary, root, corpus, "", dest, book=split)
        check(failures, "en-daisy-brochure in two NCC parts: the same files",
              status == 0 and {n: open(os.path.join(dest, n), "rb").read() for n in os.listdir(dest)} == whole,
              f"status {status} {err!r} boxes {boxes} files {sorted(os.listdir(dest))}")

        # Foreign and missing files.
        foreign = ("El siguiente archivo no forma parte del libro DAISY. Se respetó su nombre original, se copió "
                   "despuéss que los demás y el orden de reproducción puede no ser correcto.\\r\\ntpbnarrator_res.mp3\\r\\n")
        for name, count, messages in [
                ("en-dontworrybehappy", 7, [foreign]),
                ("en-great-painters-partial-audio", 6,
                 [foreign, "El siguiente archivo, que forma parte del libro DAISY, no existe.\\r\\nspeechgen0005.mp3\\r\\n"]),
                ("en-mountains-skip-nosound", 0, None)]:
            dest = os.path.join(root, name)
            book, status, err, boxes, kept = convert(binary, root, corpus, name, dest)
            got = sorted(os.listdir(dest))
            files = numbered(0, count) + (["tpbnarrator_res.mp3"] if count else [])
            shown = infos(boxes)
            if messages is None:
                ok = len(shown) == 1 and shown[0].startswith(
                    "Los siguientes archivos, que forman parte del libro DAISY, no existen.\\r\\n")
            else:
                ok = shown == messages
            check(failures, f"{name}: {count} numbered files and its messages",
                  status == 0 and kept and got == files and ok and
                  all(open(os.path.join(dest, n), "rb").read() == open(o, "rb").read()
                      for n, o in zip(got, reading_order(book))),
                  f"status {status} {err!r} files {got} boxes {boxes}")

        # The WAV book: 3 MP3 files by lame, each as long as its WAV, then the
        # 5 WAV files no SMIL plays; the origin gains only the MP3 files.
        name = "nb-amis-start-wav"
        dest = os.path.join(root, name)
        book = os.path.join(root, "libros", name)
        shutil.copytree(os.path.join(corpus, name), book)
        for base, _, files in os.walk(book):
            os.chmod(base, 0o755)
            for f in files: os.chmod(os.path.join(base, f), 0o644)
        made = {"hmhc0001.mp3", "hmhc0005.mp3", "hmhc0007.mp3"}
        before = tree_digest(book)
        os.makedirs(dest)
        status, err, boxes = run(binary, root, ["/Daisy", book, dest])
        got = sorted(os.listdir(dest))
        unused = ["hmhc0002.wav", "hmhc0003.wav", "hmhc0004.wav", "hmhc0006.wav", "hmhc0008.wav"]

        def seconds(path):
            with wave.open(path) as w: return w.getnframes() / w.getframerate()

        lengths = []
        for n, wav in zip(numbered(0, 3), ["hmhc0005.wav", "hmhc0001.wav", "hmhc0007.wav"]):
            decoded = os.path.join(root, "decoded.wav")
            subprocess.run(["lame", "--quiet", "--decode", os.path.join(dest, n), decoded], check=False)
            lengths.append(os.path.exists(decoded) and abs(seconds(decoded) - seconds(os.path.join(book, wav))) < 0.03)
            if os.path.exists(decoded): os.remove(decoded)
        shown = infos(boxes)
        check(failures, f"{name}: 3 MP3 files by lame, the 5 unused WAV files last",
              status == 0 and got == numbered(0, 3) + unused and all(lengths) and
              made <= set(os.listdir(book)) and tree_digest(book, made) == before and
              len(shown) == 1 and shown[0].startswith("Los siguientes archivos no forman parte"),
              f"status {status} {err!r} files {got} lengths {lengths} boxes {boxes}")

        # The same book on a CD: copied into the DAISY origin, converted
        # there, the CD never written to; the copy goes once it is done.
        cd = os.path.join(root, "cd", name)
        shutil.copytree(os.path.join(corpus, name), cd)
        mountinfo = os.path.join(root, "mountinfo")
        with open(mountinfo, "w") as f:
            f.write(f"1 0 254:1 / / rw - ext4 /dev/vda1 rw\n2 1 11:0 / {cd} ro - iso9660 /dev/sr0 ro\n")
        os.environ.update({"ORBALINE_MOUNTINFO": mountinfo, "ORBALINE_SYSFS": os.path.join(root, "no-sysfs")})
        dest = os.path.join(root, "desde-cd")
        _, status, err, boxes, kept = convert(binary, root, corpus, "", dest, INI + "[Varios]\nElimArchOrigen=1\n", cd)
        for variable in ("ORBALINE_MOUNTINFO", "ORBALINE_SYSFS"): os.environ.pop(variable)
        daisy_origin = os.path.join(root, "home", "Documents", "Mis libros para ORBALINE", "Libros Daisy (Origen)")
        check(failures, f"{name} on a CD: converted from its copy in the DAISY origin, the CD untouched",
              status == 0 and kept and sorted(os.listdir(dest)) == numbered(0, 3) + unused and
              os.listdir(daisy_origin) == [],
              f"status {status} {err!r} files {sorted(os.listdir(dest))} DAISY origin {os.listdir(daisy_origin)} "
              f"boxes {boxes}")

        # Names from the title: a subfolder, the short title before the number.
        for title, encoding in [("Madrid: guía", "latin-1"), ("Madrid: guía", "utf-8")]:
            book = os.path.join(root, "libros", f"madrid-{encoding}")
            os.makedirs(book)
            charset = "iso-8859-1" if encoding == "latin-1" else "utf-8"
            ncc = (f'<html><head><meta http-equiv="Content-type" content="text/html; charset={charset}"/>\n'
                   f'<meta name="dc:title" content="{title}"/></head><body>\n'
                   '<h1><a href="a.smil#t1">A</a></h1>\n<h1><a href="b.smil#t1">B</a></h1>\n</body></html>\n')
            open(os.path.join(book, "ncc.html"), "wb").write(ncc.encode(encoding))
            for s in "ab":
                open(os.path.join(book, f"{s}.smil"), "w").write(
                    f'<smil><body><seq><par id="t1"><audio src="{s}.mp3" clip-begin="npt=0s" clip-end="npt=1s"/></par></seq></body></smil>\n')
                open(os.path.join(book, f"{s}.mp3"), "wb").write(s.encode() * 100)
            dest = os.path.join(root, f"madrid-dest-{encoding}")
            _, status, err, boxes, kept = convert(binary, root, corpus, "", dest, INI + "SubcarpetaEnDestino=1\n", book)
            check(failures, f"title {encoding}: the subfolder 'Madrid, guía'",
                  status == 0 and os.listdir(dest) == ["Madrid, guía"] and
                  sorted(os.listdir(os.path.join(dest, "Madrid, guía"))) == numbered(0, 2),
                  f"status {status} {err!r} {os.listdir(dest)} boxes {boxes}")
        ncc = open(os.path.join(book, "ncc.html"), encoding="utf-8").read()
        open(os.path.join(book, "ncc.html"), "w", encoding="utf-8").write(ncc.replace("Madrid: guía", "El libro de arena"))
        dest = os.path.join(root, "arena")
        _, status, err, boxes, _ = convert(binary, root, corpus, "", dest, INI + "TextoEnNombreMP3=1\n", book)
        check(failures, "short title before the number", status == 0 and
              sorted(os.listdir(dest)) == ["Ellibrod - 0000.mp3", "Ellibrod - 0001.mp3"],
              f"status {status} {err!r} {os.listdir(dest)} boxes {boxes}")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    if failures:
        print("FAILED:\n  " + "\n  ".join(failures), file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(f"usage: {sys.argv[0]} /path/to/orbaline /path/to/shared", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
