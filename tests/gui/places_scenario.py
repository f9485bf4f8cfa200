"""orbaline's origin and destination chosen by keys, the way a keyboard and
screen-reader user sets them.

One program start on a mount table that lists a folder of ours as a USB
stick (ORBALINE_MOUNTINFO), with the boxes answered from a file
(ORBALINE_ANSWERS; the file dialogs stay real windows). Ctrl+O opens the file
dialog, where a text file typed by name makes its folder the origin; Ctrl+D
opens the folder browser, where a typed folder becomes the destination; both
dialogs have every control named and each choice sounds. Ctrl+R then brings
the stick's text files into the origin (a name without extension gets
".orb"; the sound file and the hidden file stay behind) with the progress
tone starting at 170 Hz. In the origin field, "<stick>:libros" and
Shift+Enter find the stick's folders named "libros", Enter shows them in the
list "Carpetas encontradas" and Shift+Enter there takes one. Ctrl+P shows
the book groups window with its controls named, and the menus hold the
groups, deletion, demo and help commands. "Salir" ends with status 0."""
import os, subprocess
from atspi_driver import Program, find, menu_items, run, states, wait_for, file_lines

SETTINGS = """[Varios]
MostrarOrigen=0
MostrarDestino=0
[Detalles de copia]
ModoBuscarOrigen=2
"""
MP3 = b"\xff\xfb\x90\x64" + bytes(range(1, 5)) + b"\x05" * 800


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def type_text(p, text):
    p.x_focus()
    subprocess.run(["xdotool", "type", "--delay", "15", text], check=False)


def choose(p, title, path):
    """Opens nothing itself: waits for dialog `title`, checks it, types `path` and Enter."""
    dialog = p.dialog(title)
    p.check(title)
    name = find(dialog, "text", "^Nombre de archivo$", showing=True)
    if name is None or "focused" not in states(name):
        p.fail(f"{title}: the file name field is missing or has not the focus")
    p.keys("ctrl+a")
    type_text(p, path)
    p.keys("Return")
    p.gone(title)


def field(p, name):
    node = find(p.app, "text", f"^{name}$", showing=True, timeout=5)
    if node is None:
        p.fail(f"no showing text field {name!r}")
    return node


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def scenario(binary):
    p = Program(binary, SETTINGS)
    try:
        origen, destino = os.path.join(p.root, "origen"), os.path.join(p.root, "destino")
        stick = os.path.join(p.root, "mi lapiz")
        write(os.path.join(origen, "nota.txt"), b"Nota.\r\n")
        os.makedirs(destino)
        write(os.path.join(stick, "leeme"), "Léeme primero.\r\n".encode("cp1252"))
        write(os.path.join(stick, "cap1.txt"), b"Capitulo uno.\r\n")
        write(os.path.join(stick, "01.mp3"), MP3)
        write(os.path.join(stick, ".oculto"), b"no\r\n")
        write(os.path.join(stick, "b", "libros", "x.txt"), b"x\r\n")
        with open(os.path.join(p.root, "mountinfo"), "w") as f:
            f.write("20 1 8:1 / / rw - ext4 /dev/sda1 rw\n")
            f.write(f"30 20 8:17 / {stick.replace(' ', chr(92) + '040')} rw - vfat /dev/sdb1 rw\n")
        # Keep the program's copy out of the deletion question: "No", then
        # "Sí" to the stick's copy.
        with open(os.path.join(p.root, "answers"), "w") as f:
            f.write("no\nsi\n")
        asked = os.path.join(p.root, "asked")
        os.environ.update({"ORBALINE_MOUNTINFO": os.path.join(p.root, "mountinfo"),
                           "ORBALINE_SYSFS": os.path.join(p.root, "no-sysfs"),
                           "ORBALINE_ANSWERS": os.path.join(p.root, "answers"), "ORBALINE_ASKED": asked})
        p.start()
        p.check("start")

        p.keys("ctrl+o")
        choose(p, r"^\[Buscar origen\] - ORBALINE$", os.path.join(origen, "nota.txt"))
        if not wait_for(lambda: text_of(field(p, "Origen")) == origen, 5):
            p.fail(f"choosing nota.txt set the origin to {text_of(field(p, 'Origen'))!r}, expected {origen!r}")
        p.keys("ctrl+d")
        choose(p, r"^\[Carpeta de destino\] - ORBALINE$", destino)
        if not wait_for(lambda: text_of(field(p, "Destino")) == destino, 5):
            p.fail(f"the destination is {text_of(field(p, 'Destino'))!r}, expected {destino!r}")
        cues = file_lines(p.cue_log)
        if len([c for c in cues if c.startswith("affirmative")]) < 2:
            p.fail(f"the two choices should sound, the cue log holds {cues}")

        p.keys("ctrl+r")
        wanted = {"nota.txt", "leeme.orb", "cap1.txt"}
        if not wait_for(lambda: set(os.listdir(origen)) == wanted, 10):
            p.fail(f"after Ctrl+R the origin holds {sorted(os.listdir(origen))}, expected {sorted(wanted)}\n"
                   + "\n".join(file_lines(asked)))
        questions = file_lines(asked)
        if len(questions) != 2 or f"¿Copiar archivos de unidad {stick}?" not in questions[1]:
            p.fail(f"Ctrl+R asked {questions}")
        tones = [c for c in file_lines(p.cue_log) if c.startswith("progress tone")]
        if not tones or not tones[0].startswith("progress tone 170.00"):
            p.fail(f"progress tones {tones}, expected a first one at 170 Hz")
        if find(p.app, "push button", "^Convertir$", showing=True) is None:
            p.fail("the button's caption did not come back to Convertir")

        # The folder finder: the origin field by its label's key.
        p.keys("alt+r")
        if not wait_for(lambda: "focused" in states(field(p, "Origen")), 5):
            p.fail("Alt+R does not reach the origin field")
        p.keys("ctrl+a")
        type_text(p, stick + ":libros")
        p.keys("shift+Return")
        found = os.path.join(stick, "b")
        if not wait_for(lambda: text_of(field(p, "Origen")) == found, 10):
            p.fail(f"Shift+Enter on <stick>:libros left the origin at {text_of(field(p, 'Origen'))!r}")
        p.keys("Return")
        lista = find(p.app, "list", "^Carpetas encontradas$", showing=True, timeout=5)
        if lista is None or lista.childCount != 1:
            p.fail("Enter does not show the list Carpetas encontradas with one line")
        p.check("finder list")
        p.keys("shift+Return")
        if not wait_for(lambda: "focused" in states(field(p, "Origen")), 5):
            p.fail("Shift+Enter in the list does not bring back the origin field")

        # The book groups window and the menus of groups, deletion, demos and
        # help, every control named.
        with open(os.path.join(p.folder, "orbaline.lld"), "w", encoding="utf-8") as f:
            f.write("[A]=[60]\r\n[B]=[30]\r\n[C]=[30]\r\n")
        p.keys("ctrl+p")
        grupos = p.dialog(r"^\[ORBALINE\] - Grupos de Libros$")
        if find(grupos, "push button", "^Aceptar Grupo recomendado$", showing=True) is None:
            p.fail("the groups window has no button Aceptar Grupo recomendado")
        p.check("groups window")
        p.keys("Escape")
        p.gone(r"^\[ORBALINE\] - Grupos de Libros$")
        items = {n.replace("&", "") for n, _ in menu_items(p.app)}
        for wanted in ("Añadir a Grupo de Libros", "Ver Grupos de Libros...", "Datos espacio Origen/Destino",
                       "En Origen", "En Destino", "MP3 de ORBALINE en Destino...", "Libro Daisy",
                       "Reducir tamaño archivo texto", "Ayuda (HLP)"):
            if wanted not in items:
                p.fail(f"no menu item {wanted!r}")

        status = p.quit()
        if status != 0:
            p.fail(f"the program ended with status {status}")
    finally:
        p.close()


if __name__ == "__main__":
    run(scenario)
