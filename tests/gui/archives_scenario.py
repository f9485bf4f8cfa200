"""orbaline following the disks: a ZIP downloaded into the documents folder is
offered and moved into the empty default origin; a DAISY CD is offered once
and lands in the library with its reading index.

In the text default pair (Ctrl+2; read-only fields, subfolders in the
destination) a ZIP dropped into Documents after start-up is asked about within a few seconds
and "Sí" moves it into "Libros en texto (Origen)". "Descomprimir ZIP/RAR en
Origen" is then offered; with an unzip that fails it shows its progress window
and names the archive in one box, and the archive stays. The real question
boxes are shown in this run, and checked for names.

A copy of es-amis-bienvenida is listed in the mount table (ORBALINE_MOUNTINFO)
as an iso9660 volume on /dev/sr0, and the reading field has the focus at
start-up. The first run answers "No": the CD is not asked about again, even
after its line leaves the table and comes back. The second run answers "Sí":
the book is copied into the library under its title and its libdaisy.ini is
written; the title being a library folder now, no question follows. Skipped
(77) without the corpus."""
import os, shutil, stat, sys, time, zipfile
from atspi_driver import Program, find, run, states, tree_text, wait_for, file_lines

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shared", "corpus", "daisy")
BOOK = "es-amis-bienvenida"
TITLE = "Welcome to AMIS"
LIBRARY = os.path.join("Documents", "Mis libros para ORBALINE", "Leer en formato DAISY")
QUESTION = "¿Copiar el CD DAISY en la Biblioteca de ORBALINE?"


def start(p, cd, answer):
    mountinfo = os.path.join(p.root, "mountinfo")
    table(mountinfo, cd, True)
    with open(os.path.join(p.root, "answers"), "w") as f:
        f.write(answer + "\n")
    asked = os.path.join(p.root, "asked")
    if os.path.exists(asked):
        os.remove(asked)
    os.environ.update({"ORBALINE_MOUNTINFO": mountinfo, "ORBALINE_SYSFS": os.path.join(p.root, "no-sysfs"),
                       "ORBALINE_ANSWERS": os.path.join(p.root, "answers"), "ORBALINE_ASKED": asked})
    p.start()
    memo = find(p.app, "text", "^DAISY instantáneo$", showing=True, timeout=10)
    if memo is None:
        p.fail("no showing text field named 'DAISY instantáneo'")
    p.x_focus()
    if not wait_for(lambda: "focused" in states(memo), 10):
        p.fail("the reading field did not get the focus")
    return lambda: [line for line in file_lines(asked) if QUESTION in line or "(en " in line]


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def table(path, cd, with_cd):
    with open(path, "w") as f:
        f.write("20 1 8:1 / / rw - ext4 /dev/sda1 rw\n")
        f.write("garbage line without fields\n")
        if with_cd:
            f.write(f"40 20 11:0 / {cd.replace(' ', chr(92) + '040')} ro - iso9660 /dev/sr0 ro\n")


def alert(p, text, step):
    """The showing question box whose texts hold `text`, checked; Return answers its default."""
    box = wait_for(lambda: find(p.app, "alert", "^ORBALINE$", showing=True), 10)
    if not box:
        p.fail(f"no question box for {step}")
    if text not in tree_text(box):
        p.fail(f"{step}: the box reads\n{tree_text(box)}")
    p.check(step)
    p.keys("Return")
    if not wait_for(lambda: find(p.app, "alert", "^ORBALINE$", showing=True) is None, 10):
        p.fail(f"Return left the box of {step} open")


def download(binary):
    p = Program(binary, "[Varios]\nIniciarEnDaisyInstantaneo=0\n[Detalles de copia]\nSubcarpetaEnDestino=1\n")
    try:
        # The real boxes this time, for their names; an unzip that fails
        # slowly shows the progress window, then the failure box.
        for name in ("ORBALINE_ANSWERS", "ORBALINE_ASKED", "ORBALINE_MOUNTINFO"):
            os.environ.pop(name, None)
        unzip = os.path.join(p.folder, "accesori", "OtrosExe", "descomp", "unzip")
        os.makedirs(os.path.dirname(unzip), exist_ok=True)
        with open(unzip, "w") as f:
            f.write("#!/bin/sh\nsleep 4\nexit 9\n")
        os.chmod(unzip, 0o755)
        p.start()
        origin = os.path.join(p.home, "Documents", "Mis libros para ORBALINE", "Libros en texto (Origen)")
        p.keys("ctrl+2")  # the text default pair
        field = find(p.app, "text", "^Origen$", showing=True)
        if not wait_for(lambda: text_of(field) == origin, 5):
            p.fail(f"Ctrl+2 set the origin to {text_of(field)!r}, expected {origin!r}")
        with zipfile.ZipFile(os.path.join(p.home, "Documents", "Libro.ZIP"), "w") as z:
            z.writestr("libro/capitulo.txt", "Capítulo uno.")
        alert(p, "¿Mover este archivo a Origen para utilizar su contenido?", "the download question")
        if not wait_for(lambda: os.path.isfile(os.path.join(origin, "Libro.ZIP")), 10):
            p.fail("the dropped ZIP was not moved into the origin")
        if os.path.exists(os.path.join(p.home, "Documents", "Libro.ZIP")):
            p.fail("the download is still in Documents")

        item = find(p.app, "menu item", "^Descomprimir ZIP/RAR en Origen$")
        if item is None or not wait_for(lambda: "enabled" in states(item), 6):
            p.fail("the unpack command was not offered for the origin's ZIP")
        p.keys("alt+a", "z")
        p.dialog(r"^ORBALINE - \[Descomprimiendo\]$")
        p.check("the unpack progress window")
        alert(p, "Libro.ZIP", "the failed unpack box")
        if not os.path.isfile(os.path.join(origin, "Libro.ZIP")):
            p.fail("the archive that failed to unpack is gone")
        if p.quit() != 0:
            p.fail("the program did not end with status 0")
    finally:
        p.close()


def scenario(binary):
    download(binary)
    if not os.path.isdir(os.path.join(CORPUS, BOOK)):
        print(f"SKIP: no {BOOK} at {CORPUS}", file=sys.stderr)
        sys.exit(77)
    p = Program(binary, "[Varios]\nIniciarEnDaisyInstantaneo=1\n")
    try:
        cd = os.path.join(p.root, "cd daisy")
        shutil.copytree(os.path.join(CORPUS, BOOK), cd)
        book = os.path.join(p.home, LIBRARY, TITLE)

        questions = start(p, cd, "no")
        if not wait_for(lambda: questions(), 8):
            p.fail(f"the CD was not offered within 8 s\n" + "\n".join(file_lines(os.path.join(p.root, "asked"))))
        if not any(f"{TITLE} (en {cd}):" in q for q in questions()):
            p.fail(f"the offer reads {questions()}")
        p.check("the CD offer")
        table(os.path.join(p.root, "mountinfo"), cd, False)
        time.sleep(3)
        table(os.path.join(p.root, "mountinfo"), cd, True)
        time.sleep(5)
        if len([q for q in questions() if QUESTION in q]) != 1 or os.path.exists(book):
            p.fail(f"after No the CD was asked about again or copied: {questions()}")
        if p.quit() != 0:
            p.fail("the first run did not end with status 0")

        questions = start(p, cd, "si")
        ini = os.path.join(book, "info_di", "libdaisy.ini")
        if not wait_for(lambda: os.path.isfile(ini), 20):
            p.fail(f"Sí did not bring the book into the library with its index; asked {questions()}")
        if not os.path.isfile(os.path.join(book, "ncc.html")):
            p.fail(f"the library's book holds {sorted(os.listdir(book))}")
        time.sleep(5)
        if len([q for q in questions() if QUESTION in q]) != 1:
            p.fail(f"the CD already in the library was offered again: {questions()}")
        if p.quit() != 0:
            p.fail("the second run did not end with status 0")
    finally:
        p.close()


if __name__ == "__main__":
    run(scenario)
