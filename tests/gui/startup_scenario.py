"""orbaline's first start on a fresh program folder and home, the way a
keyboard and screen-reader user meets it.

One program start, with "/Daisy" and a single further argument (a normal
start), on the settings file the resource tree ships: the program folder's
working folders and the reader's folders are made, the first-start keys are
written (the marker emptied), and the main window shows its fields, the
conversion list (with the voice lines of the converter the build puts in the
program folder), the button and the menus, every control named. "Actualizar"
(F5) twice keeps one list with the same lines. The check item "Apagar
equipo al terminar" answers with the affirmative and negative cues. "Salir" ends with status 0."""
import os
from atspi_driver import Program, find, menu_items, read_ini, run, wait_for, walk, file_lines

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
FIRST_START = {"origenfijo": "", "nnumnombremp3": "4", "subcarpetaendestino": "1", "descargasieenorigen": "2"}


def lists_named(p, name):
    return [node for node, role, n, _ in walk(p.app) if role in ("list", "list box") and n == name]


def scenario(binary):
    with open(os.path.join(SOURCE, "app", "resources", "orbaline.ini"), encoding="utf-8") as f:
        shipped = f.read()
    p = Program(binary, shipped)
    try:
        p.start(args=("/Daisy", os.path.join(p.root, "libro")))
        p.check("first start")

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
    finally:
        p.close()


if __name__ == "__main__":
    run(scenario)
