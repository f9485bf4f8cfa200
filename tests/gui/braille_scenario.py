"""Braille code of the origin's texts from the main window, the way a keyboard
and screen-reader user meets it, in one program start.

"Conversión a Braille..." (menu Opciones) asks for the page width in a list
whose every control is named; choosing 42 cells stores Braille=1 at once with
the affirmative cue. Then "ASC/DOC/RTF/HTM/PDF a Braille en Origen"
(Ctrl+Shift+R) on an origin holding copies of the shared corpus (an HTML
page, a DOS book in code page 850, an RTF document), a Windows-1252 text and a
Braille-code file: each text gets its ".bra" of 42-cell lines in pages of 28
lines, the Braille-code file is not read back, the button comes back and the
end cue is the last cue."""
import os, shutil, subprocess, time
from atspi_driver import Program, find, menu_items, read_ini, run, wait_for, file_lines, states

SHARED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shared")
DOCS = os.path.join(SHARED, "corpus", "docs")
CORPUS = {"pagina.htm": "html/es-quijote-latin1.htm", "quijote-dos.txt": "cp850/es-quijote-cap1-8-dos850.txt",
          "licencia.rtf": "rtf/es-licencia-word2013.rtf"}
COMMAND = "ASC/DOC/RTF/HTM/PDF a Braille en Origen"
WIDTH_COMMAND = "Conversión a Braille..."
WIDTH_LIST = "^Tamaño de página Braille:$"
BRAILLE = b"  {la {u{n{e{s{c{o y la {o{n{u en #bjje.\r\n"
COLUMNS, LINES = 42, 28
# Origin and destination fields that take typing.
SETTINGS = "[Varios]\r\nMostrarOrigen=0\r\nMostrarDestino=0\r\n"


def type_into(p, label_key, text):
    p.keys(label_key, "ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "5", text], check=False)
    time.sleep(0.3)


def choose_width_command(p):
    """Opens Opciones with its mnemonic and walks down to the width command."""
    p.keys("alt+p")
    menu = wait_for(lambda: find(p.app, "popup menu", "^Opciones$", showing=True), 10)
    if not menu:
        p.fail("Alt+P does not open the menu Opciones")
    p.check("menu Opciones")
    item = find(menu, "menu item", "^" + WIDTH_COMMAND.replace(".", r"\.") + "$")
    if item is None:
        p.fail(f"no item {WIDTH_COMMAND!r} in Opciones")
    for _ in range(20):
        if {"selected", "focused"} & states(item):
            p.keys("Return")
            return
        p.keys("Down")
    p.fail(f"the arrow keys never reach {WIDTH_COMMAND!r}")


def page_faults(name, data):
    """What is wrong with the layout of one ".bra" file ([] when nothing)."""
    if not data.endswith(b"\r\n") or b"\n" in data.replace(b"\r\n", b""):
        return [f"{name}: a line does not end in CR LF"]
    lines = data[:-2].split(b"\r\n")
    faults = []
    for i, line in enumerate(lines):
        if i % LINES == LINES - 1:
            number = line.lstrip(b" ")
            if len(line) != COLUMNS - 1 or not number.startswith(b"#") or not number[1:].isalpha():
                faults.append(f"{name} line {i + 1}: no page number line: {line!r}")
        elif len(line) > COLUMNS - 2 and b" " in line.strip():
            faults.append(f"{name} line {i + 1}: {len(line)} cells: {line!r}")
    return faults[:5]


def scenario(binary):
    p = Program(binary, SETTINGS)
    try:
        origin = os.path.join(p.root, "origen")
        os.makedirs(origin)
        texts = []
        for name, source in CORPUS.items():
            if os.path.exists(os.path.join(DOCS, source)):
                shutil.copyfile(os.path.join(DOCS, source), os.path.join(origin, name))
                texts.append(name)
        if not texts:
            print(f"note: no corpus documents under {DOCS}; only the plain text is converted")
        with open(os.path.join(origin, "leeme.txt"), "wb") as f:
            f.write(b"Un texto en Windows-1252 para el ni\xf1o. " * 80 + b"\r\n")
        texts.append("leeme.txt")
        with open(os.path.join(origin, "codigo.bra"), "wb") as f:
            f.write(BRAILLE)

        p.start()
        p.check("start")
        items = dict(menu_items(p.app))
        if items.get(COMMAND) != "Ctrl+Shift+R":
            p.fail(f"no menu item {COMMAND!r} with Ctrl+Shift+R: {items.get(COMMAND)!r}")
        if WIDTH_COMMAND not in items:
            p.fail(f"no menu item {WIDTH_COMMAND!r}")

        # The page width: the last line of the list, 42 cells.
        choose_width_command(p)
        width = wait_for(lambda: find(p.app, "list", WIDTH_LIST, showing=True), 10)
        if not width:
            p.fail("the width command shows no list named 'Tamaño de página Braille:'")
        p.check("width dialog")
        p.keys("End", "Return")
        if not wait_for(lambda: read_ini(p.ini).get("varios", {}).get("braille") == "1", 10):
            p.fail("choosing 42 columnas did not store Braille=1:\n" + "\n".join(file_lines(p.ini)))
        if not wait_for(lambda: any(l.startswith("affirmative") for l in file_lines(p.cue_log)), 10):
            p.fail(f"no affirmative cue after the width was stored: {file_lines(p.cue_log)}")

        type_into(p, "alt+r", origin)
        type_into(p, "alt+d", p.home)
        p.keys("ctrl+shift+r")

        bras = [os.path.splitext(t)[0] + ".bra" for t in texts]
        if not wait_for(lambda: all(os.path.exists(os.path.join(origin, b)) for b in bras), 60):
            p.fail(f"Braille files missing: {sorted(set(bras) - set(os.listdir(origin)))}")
        if not wait_for(lambda: (file_lines(p.cue_log) or [""])[-1].startswith("end-of-copy"), 30):
            p.fail(f"the end cue did not come last: {file_lines(p.cue_log)[-3:]}")
        faults, longest = [], 0
        for b in bras:
            with open(os.path.join(origin, b), "rb") as f:
                data = f.read()
            faults += page_faults(b, data)
            longest = max(longest, data.count(b"\r\n"))
        if texts != ["leeme.txt"] and longest < 2 * LINES:
            faults.append(f"no Braille file of the books reaches a third page ({longest} lines at most)")
        if faults:
            p.fail("Braille files out of shape:\n  " + "\n  ".join(faults))
        with open(os.path.join(origin, "codigo.bra"), "rb") as f:
            if f.read() != BRAILLE or os.path.exists(os.path.join(origin, "codigo.txt")):
                p.fail("the Braille-code file was read back or changed")
        left = [n for n in os.listdir(origin) if n.endswith(".@")]
        if left:
            p.fail(f"work files left: {left}")
        if find(p.app, "push button", "^Convertir$", showing=True) is None:
            p.fail("the main window's button is not showing after the conversion")
        p.check("after the conversion")

        status = p.quit()
        if status != 0:
            p.fail(f"the program ended with status {status}")
    finally:
        p.close()


if __name__ == "__main__":
    run(scenario)
