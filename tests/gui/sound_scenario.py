"""The sound commands of the menu "Sonido", the way a keyboard and
screen-reader user meets them, in one program start.

The origin holds the 56 MP3 files of a DAISY book of the corpus; the settings
send format changes to the destination (CFSEnDestino=1) and leave both fields
open to typing. Alt+S opens the menu
with its four named items; "R" reduces every MP3 file into Temp behind the
modal window "ORBALINE - [Usando LAME]", whose named button counts "i de 56";
"P" makes the trial's three files in Temp/PrbRed and opens "[1/8 - 1/4 -
Normal] - ORBALINE" on them: the list "Escuchar" with 0.mp3, 1.mp3 and 2.mp3
and no "Eliminar"; Down plays the quarter while the label counts "% leyendo",
Escape stops it, Alt+S closes and the files go; "W" asks "Elija formatos en
Tipo de Archivo", where Down picks "MP3 a Wav (*.mp3)" and Aceptar turns every
MP3 file into a RIFF WAV in the destination, the end cue last; Ctrl+S shows
the reading time of origin and destination in a box, and does nothing from
the DAISY reading field. No control is unnamed at any step. With no voice
data for espeak-ng, the conversion list holds no system voice and is
otherwise whole. Skipped (77) without the corpus."""
import os, re, shutil, stat, subprocess, sys, time
from atspi_driver import Program, find, menu_items, run, states, wait_for, walk, file_lines

BOOK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shared", "corpus", "daisy",
                    "es-amis-ayuda")
CAPTION = r"^ORBALINE - \[Usando LAME\]$"
TRIAL = r"^\[1/8 - 1/4 - Normal\] - ORBALINE$"
QUESTION = "^Elija formatos en Tipo de Archivo$"
# Each item's key as the bus reports it: its mnemonic in the menu, or its shortcut.
ITEMS = {"Reducir tamaño MP3 en Origen": "Alt+R", "Prueba reducción MP3": "Alt+P", "WAV a MP3/MP3 a WAV": "Alt+W",
         "Datos tiempo sonido": "Ctrl+S"}


def type_into(p, label_key, text):
    p.keys(label_key, "ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "5", text], check=False)
    time.sleep(0.3)


def open_item(p, key):
    p.keys("alt+s")
    if not wait_for(lambda: find(p.app, "popup menu", "^Sonido$", showing=True), 10):
        p.fail("Alt+S does not open the menu Sonido")
    p.check("menu Sonido")
    p.keys(key)


def press_button(p, dialog, name):
    button = find(dialog, "push button", name, showing=True)
    if button is None:
        p.fail(f"no button {name!r} in dialog {dialog.name!r}")
    p.focus(button)
    p.keys("space")


def box_text(p):
    """The text of the showing box that names both reading times."""
    for node, role, name, _ in walk(p.app):
        if "de sonido en Origen." in name and "showing" in states(node):
            return name
    return None


def scenario(binary):
    if not os.path.isdir(BOOK):
        print(f"SKIP: no corpus book at {BOOK}", file=sys.stderr)
        sys.exit(77)
    p = Program(binary, "[Varios]\nCFSEnDestino=1\nMostrarOrigen=0\nMostrarDestino=0\n")
    try:
        origin, destination = os.path.join(p.root, "origen"), os.path.join(p.root, "destino")
        os.makedirs(origin)
        os.makedirs(destination)
        names = sorted(n for n in os.listdir(BOOK) if n.endswith(".mp3"))
        for n in names:
            shutil.copyfile(os.path.join(BOOK, n), os.path.join(origin, n))
            os.chmod(os.path.join(origin, n), stat.S_IRUSR | stat.S_IWUSR)
        temp = os.path.join(p.folder, "Temp")
        # espeak-ng finds no voice data: the system's voices are left out of
        # the conversion list, the rest stays as it is.
        os.makedirs(os.path.join(p.root, "sin-voces"))
        os.environ["ESPEAK_DATA_PATH"] = os.path.join(p.root, "sin-voces")

        p.start()
        p.check("start")
        lines = [name for _, role, name, _ in walk(p.app) if role == "list item"]
        expected = ["Daisy2", "Hombre vel normal", "Hombre vel rápida", "Mujer vel normal", "Mujer vel rápida",
                    "*.* a texto (ANSI)", "*.* a Braille", "WAV a MP3/MP3 a WAV"]
        if lines != expected:
            p.fail(f"conversion list without voice data: {lines}")
        items = dict(menu_items(p.app))
        wrong = {n: items.get(n) for n, k in ITEMS.items() if items.get(n) != k}
        if wrong:
            p.fail(f"menu items missing or with other keys: {wrong}")
        type_into(p, "alt+r", origin)
        type_into(p, "alt+d", destination)

        # The reduction, behind the modal progress window.
        open_item(p, "r")
        window = p.dialog(CAPTION, timeout=20)
        p.check("progress window")
        button = find(window, "push button", "^Progreso$")
        if button is None:
            p.fail("the progress window has no button named Progreso")
        if not wait_for(lambda: re.fullmatch(rf"\d+ de {len(names)}", button.description or ""), 20, 0.1):
            p.fail(f"the progress button does not count the files: {button.description!r}")
        p.gone(CAPTION, timeout=180)
        reduced = sorted(n for n in os.listdir(temp) if n.endswith(".mp3"))
        if reduced != names:
            p.fail(f"Temp holds {len(reduced)} reduced files, not the {len(names)} of the origin")
        tones = [l for l in file_lines(p.cue_log) if l.startswith("progress tone ")]
        if len(tones) != len(names) or not tones[0].startswith("progress tone 170.00 "):
            p.fail(f"{len(tones)} progress tones for {len(names)} files, first {tones[:1]}")
        p.check("after the reduction")

        # The trial: the smallest sample and its two reductions.
        open_item(p, "p")
        trial = os.path.join(temp, "PrbRed")
        expected = {"sin_red.mp3", "00000000.mp3", "00000001.mp3"}
        if not wait_for(lambda: os.path.isdir(trial) and set(os.listdir(trial)) == expected, 60):
            p.fail(f"Temp/PrbRed holds {sorted(os.listdir(trial)) if os.path.isdir(trial) else None}")
        p.gone(CAPTION, timeout=30)

        # The three files in the listening window, to listen to only; they go
        # once it closes.
        listening = p.dialog(TRIAL, timeout=30)
        p.check("listening window")
        files = find(listening, "list", "^Escuchar$", showing=True)
        lines = [files.getChildAtIndex(i).name for i in range(files.childCount)] if files else None
        if lines != ["0.mp3", "1.mp3", "2.mp3"]:
            p.fail(f"the listening list named Escuchar shows {lines}")
        if "focused" not in states(files):
            p.fail("the listening list has not the focus")
        if find(listening, "push button", "^Eliminar$", showing=True) is not None:
            p.fail("the trial offers Eliminar")
        p.keys("Down")
        if not wait_for(lambda: find(listening, "label", r"^\d+\s+% leyendo$", showing=True), 10):
            p.fail("Down plays no file: no label counts the share heard")
        if p.selected(files) != "1.mp3" or files.name != "Escuchar":
            p.fail(f"after Down: line {p.selected(files)!r}, list named {files.name!r}")
        p.check("listening to the quarter")
        p.keys("Escape")
        if not wait_for(lambda: (file_lines(p.cue_log) or [""])[-1].startswith("affirmative"), 5):
            p.fail(f"Escape does not stop with the affirmative cue: {file_lines(p.cue_log)[-2:]}")
        p.keys("alt+s")
        p.gone(TRIAL)
        if not wait_for(lambda: os.listdir(trial) == [], 10):
            p.fail(f"the trial's files stay after the listening window: {sorted(os.listdir(trial))}")

        # MP3 to WAV into the destination, the type chosen with the keyboard.
        open_item(p, "w")
        dialog = p.dialog(QUESTION)
        p.check("format question")
        # The bus names a combo box by its current entry.
        types = find(dialog, "combo box", showing=True)
        if types is None or "focused" not in states(types) or types.name != "Wav a MP3 (*.wav)":
            p.fail("the file type list has not the focus on 'Wav a MP3 (*.wav)'")
        p.keys("Down")
        if not wait_for(lambda: types.name == "MP3 a Wav (*.mp3)", 5):
            p.fail(f"Down chose {types.name!r}, not 'MP3 a Wav (*.mp3)'")
        press_button(p, dialog, "^Aceptar$")
        p.gone(QUESTION)
        wavs = [n[:-4] + ".wav" for n in names]
        if not wait_for(lambda: sorted(os.listdir(destination)) == wavs, 120):
            p.fail(f"the destination holds {sorted(os.listdir(destination))[:5]}..., not the {len(wavs)} WAV files")
        p.gone(CAPTION, timeout=30)
        for n in wavs:
            with open(os.path.join(destination, n), "rb") as f:
                head = f.read(12)
            if head[:4] != b"RIFF" or head[8:12] != b"WAVE":
                p.fail(f"{n} is no RIFF WAV: {head!r}")
        if not wait_for(lambda: (file_lines(p.cue_log) or [""])[-1].startswith("end-of-copy"), 10):
            p.fail(f"the end cue did not come last: {file_lines(p.cue_log)[-3:]}")
        p.check("after the format change")

        # The reading time: nothing from the DAISY field, the box elsewhere.
        memo = find(p.app, "text", "^DAISY instantáneo$", showing=True)
        p.focus(memo)
        cues = len(file_lines(p.cue_log))
        p.keys("ctrl+s")
        time.sleep(1)  # nothing is to happen: no event to wait on
        # (the field's own keys may answer with their cues; no file is measured)
        measured = [l for l in file_lines(p.cue_log)[cues:] if l.startswith("progress tone ")]
        if box_text(p) is not None or measured:
            p.fail(f"Ctrl+S in the DAISY reading field measured the reading time: {box_text(p)!r}, "
                   f"cues {file_lines(p.cue_log)[cues:]}")
        p.keys("alt+r", "ctrl+s")
        text = wait_for(lambda: box_text(p), 30)
        expected_text = "0 horas 17 minutos 29 segundos de sonido en Origen.\r\n" \
                        "0 horas 0 minutos 0 segundos de sonido en Destino."
        if text is None or text.replace("\r\n", "\n") != expected_text.replace("\r\n", "\n"):
            p.fail(f"reading-time box: {text!r}")
        p.check("reading-time box")
        p.keys("Return")
        if not wait_for(lambda: box_text(p) is None, 10):
            p.fail("Enter does not close the reading-time box")

        status = p.quit()
        if status != 0:
            p.fail(f"the program ended with status {status}")
    finally:
        p.close()


if __name__ == "__main__":
    run(scenario)
