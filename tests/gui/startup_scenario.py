"""orbaline's first start on a fresh program folder and home, the way a
keyboard and screen-reader user meets it.

A first program start, with "/Daisy" and a single further argument (a normal
start), on the settings file the resource tree ships: the program folder's
working folders and the reader's folders are made, the first-start keys are
written (the marker emptied), and the main window shows its fields, the
conversion list (with the voice lines of the converter the build puts in the
program folder), the button and the menus, every control named. A DAISY CD
(a copy of a corpus book on a CD-typed mount) and a USB stick in the mount
table become origin and destination. A second start skips the first-start
branch, and, the library its settings name being gone, chooses a speech
library installed in the library folders over the program's own; it points
the desktop's download folder at the DAISY origin and puts it back at the end. "Actualizar"
(F5) twice keeps one list with the same lines. The check item "Apagar
equipo al terminar" answers with the affirmative and negative cues. "Salir" ends with status 0."""
import os, re, shutil
from atspi_driver import Program, find, menu_items, read_ini, run, wait_for, walk, file_lines

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
BOOK = os.path.join(SOURCE, "..", "shared", "corpus", "daisy", "es-amis-bienvenida")
FIRST_START = {"origenfijo": "", "nnumnombremp3": "4", "subcarpetaendestino": "1", "descargasieenorigen": "2"}


def lists_named(p, name):
    return [node for node, role, n, _ in walk(p.app) if role in ("list", "list box") and n == name]


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def volumes(p):
    """A mount table with a CD holding a copy of a DAISY book (the device watch
    may number its NCC: never the shared one) and a USB stick, told removable
    by a sysfs of our own. Answers the two mount points; no CD without the
    corpus."""
    cd, stick = os.path.join(p.root, "cd"), os.path.join(p.root, "stick")
    os.makedirs(stick)
    lines = ["22 1 254:2 / / rw - ext4 /dev/vda2 rw",
             f"30 22 8:17 / {stick} rw - vfat /dev/sdb1 rw"]
    if os.path.isfile(os.path.join(BOOK, "ncc.html")):
        shutil.copytree(BOOK, cd)
        lines.append(f"31 22 11:0 / {cd} ro - iso9660 /dev/sr0 ro")
    else:
        print(f"note: no corpus book at {BOOK}; only the stick is checked")
        cd = ""
    sysfs = os.path.join(p.root, "sys")
    os.makedirs(os.path.join(sysfs, "dev", "block"))
    os.makedirs(os.path.join(sysfs, "block", "sdb"))
    os.symlink("../../devices/pci0000:00/usb1/1-1/host6/block/sdb/sdb1", os.path.join(sysfs, "dev", "block", "8:17"))
    with open(os.path.join(sysfs, "block", "sdb", "removable"), "w") as f: f.write("1\n")
    with open(os.path.join(p.root, "mountinfo"), "w") as f: f.write("\n".join(lines) + "\n")
    os.environ.update({"ORBALINE_MOUNTINFO": os.path.join(p.root, "mountinfo"), "ORBALINE_SYSFS": sysfs})
    return cd, stick


def scenario(binary):
    with open(os.path.join(SOURCE, "app", "resources", "orbaline.ini"), encoding="utf-8") as f:
        shipped = f.read()
    p = Program(binary, shipped)
    try:
        cd, stick = volumes(p)
        installed = os.path.join(p.root, "lib", "vox", "libvox.so")
        os.makedirs(os.path.dirname(installed))
        shutil.copyfile(os.path.join(p.folder, "accesori", "Voz_Def", "libvox.so"), installed)
        p.start(args=("/Daisy", os.path.join(p.root, "libro")))
        p.check("first start")

        fields = {}
        for name in ("Origen", "Destino"):
            node = find(p.app, "text", f"^{name}$", showing=True)
            fields[name] = text_of(node) if node is not None else None
        if fields != {"Origen": cd, "Destino": stick}:
            p.fail(f"the first start's fields {fields}, expected the CD {cd!r} and the stick {stick!r}")
        own = os.path.join(p.folder, "accesori", "Voz_Def", "libvox.so")
        vox = read_ini(p.ini).get("detalles de copia", {}).get("vox")
        if vox != own:
            p.fail(f"VOX={vox!r}: the first start names the program's own speech library {own!r}")

        missing = [d for d in ("Temp", "Temp/PrbRed", "Temp/TMP3Temp") if not os.path.isdir(os.path.join(p.folder, d))]
        mis_libros = os.path.join(p.home, "Documents", "Mis libros para ORBALINE")
        missing += [d for d in ("Libros Daisy (Origen)", "Libros en texto (Origen)", "Libros en audio (Destino)",
                                "Leer en formato DAISY") if not os.path.isdir(os.path.join(mis_libros, d))]
        if missing:
            p.fail(f"folders not made at the first start: {missing}")
        written = read_ini(p.ini).get("detalles de copia", {})
        wrong = {k: written.get(k) for k, v in FIRST_START.items() if written.get(k) != v}
        if wrong:
            p.fail(f"first-start keys {wrong}, expected {FIRST_START}\n--- file:\n" + "\n".join(file_lines(p.ini)))

        for role, name in (("text", "^Origen$"), ("text", "^Destino$"), ("push button", "^Convertir$")):
            if find(p.app, role, name, showing=True) is None:
                p.fail(f"no showing {role} named {name!r}")
        lists = lists_named(p, "Convertir")
        if len(lists) != 1 or lists[0].childCount < 1 or lists[0].getChildAtIndex(0).name != "Daisy2":
            p.fail(f"the list Convertir should be one list starting with Daisy2, found {len(lists)}")
        lines = lists[0].childCount
        # The build puts the converter into the program folder: the voice lines follow "Daisy2".
        shown = [lists[0].getChildAtIndex(i).name for i in range(1, min(lines, 5))]
        if shown != ["Hombre vel normal", "Hombre vel rápida", "Mujer vel normal", "Mujer vel rápida"]:
            p.fail(f"the voice lines are missing from the list Convertir: {shown}")
        items = dict(menu_items(p.app))
        if items.get("Actualizar") != "F5" or "Apagar equipo al terminar" not in items:
            p.fail(f"menu items: {items}")

        p.keys("F5", "F5")
        lists = lists_named(p, "Convertir")
        if len(lists) != 1 or lists[0].childCount != lines:
            p.fail(f"after F5 twice: {len(lists)} lists Convertir, lines {[l.childCount for l in lists]}, "
                   f"expected one of {lines}")
        if read_ini(p.ini).get("detalles de copia", {}).get("origenfijo") != "":
            p.fail("Actualizar wrote the first-start marker back")
        p.check("Actualizar twice")

        # The check item: checking it sounds the affirmative cue, unchecking
        # it the negative one.
        for expected in ("affirmative", "negative"):
            p.keys("alt+p", "q")
            if not wait_for(lambda: any(expected in l for l in file_lines(p.cue_log)), 10):
                p.fail(f"Apagar equipo al terminar played no {expected} cue: {file_lines(p.cue_log)}")

        status = p.quit()
        if status != 0:
            p.fail(f"the program ended with status {status}")

        # The next start: no first start (the CD and the stick are still
        # there, the fields stay empty), and with the library named by VOX
        # gone, the installed one wins over the program's own. The desktop's
        # download folder points at the DAISY origin while the program runs
        # and is put back, every other line as it was, when it ends.
        with open(p.ini, encoding="utf-8") as f:
            settings = f.read().replace(f"VOX={own}", f"VOX={os.path.join(p.root, 'borrada', 'libvox.so')}")
        settings = re.sub(r"(?im)^DescargasIEEnOrigen=2$", "DescargasIEEnOrigen=0", settings)
        with open(p.ini, "w", encoding="utf-8") as f: f.write(settings)
        os.makedirs(os.path.join(p.home, "Descargas"))
        user_dirs = os.path.join(p.home, ".config", "user-dirs.dirs")
        os.makedirs(os.path.dirname(user_dirs), exist_ok=True)
        saved = '# escrito a mano\nXDG_DOWNLOAD_DIR="$HOME/Descargas"\nXDG_MUSIC_DIR="$HOME/Música"\n'
        with open(user_dirs, "w", encoding="utf-8") as f: f.write(saved)
        p.start()
        redirected = saved.replace("$HOME/Descargas", "$HOME/Documents/Mis libros para ORBALINE/Libros Daisy (Origen)")
        if open(user_dirs, encoding="utf-8").read() != redirected:
            p.fail(f"the download folder was not pointed at the DAISY origin: {file_lines(user_dirs)}")
        fields = {}
        for name in ("Origen", "Destino"):
            node = find(p.app, "text", f"^{name}$", showing=True)
            fields[name] = text_of(node) if node is not None else None
        written = read_ini(p.ini).get("detalles de copia", {})
        if fields != {"Origen": "", "Destino": ""} or written.get("origenfijo") != "":
            p.fail(f"the next start ran the first start again: fields {fields}, OrigenFijo={written.get('origenfijo')!r}")
        if written.get("vox") != installed:
            p.fail(f"VOX={written.get('vox')!r}: the installed speech library {installed!r} should win over the "
                   "program's own")
        status = p.quit()
        if status != 0:
            p.fail(f"the next start ended with status {status}")
        if open(user_dirs, encoding="utf-8").read() != saved:
            p.fail(f"the download folder was not put back at the end: {file_lines(user_dirs)}")
    finally:
        p.close()


if __name__ == "__main__":
    run(scenario)
