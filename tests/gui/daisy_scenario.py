"""orbaline's instant DAISY reading field, the way a keyboard and
screen-reader user meets it.

The reader's library ("Leer en formato DAISY" in the documents folder) holds
copies of two books of the corpus. Two program starts with the reading field
focused from the settings (IniciarEnDaisyInstantaneo=1), UltLibDaisy 0 and
then 1: each time Space in the field builds the index of that book in its
hidden info_di folder (the SMIL list, the four clip lists with one line per
clip, pages included, and libdaisy.ini,
all named in info_di/.hidden), the reading history orb_hst.txt gains the
book's title, and closing the program remembers the book and the focus. The
DAISY menu holds "Copiar CD Daisy en Origen" on Ctrl+3; no control is
unnamed at any step, the reading field's scroll bars included. In the
second start Ctrl+C makes a new book by keys (make_book). Skipped (77) without the corpus."""
import os, shutil, stat, subprocess, sys, time
from atspi_driver import Program, find, menu_items, read_ini, run, states, wait_for, walk, file_lines

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shared", "corpus", "daisy")
LIBRARY = os.path.join("Documents", "Mis libros para ORBALINE", "Leer en formato DAISY")
# Book folder in the library, corpus folder, clips, SMIL files.
BOOKS = [("en-daisy-brochure", "en-daisy-brochure", 218, 22),
         ("en-great-painters", "en-great-painters-partial-audio", 328, 7)]
LISTS = ("ncc.cad", "ncc.sod", "ncc.pfd", "ncc.pad", "ncc.end")


def copy_book(source, target):
    shutil.copytree(source, target)
    for folder, _, names in os.walk(target):
        os.chmod(folder, os.stat(folder).st_mode | stat.S_IWUSR)
        for name in names:
            path = os.path.join(folder, name)
            os.chmod(path, os.stat(path).st_mode | stat.S_IWUSR)


def read_one(p, ultlib):
    """One program start: Space in the reading field opens book `ultlib`."""
    folder, _, clips, smil = BOOKS[ultlib]
    library = os.path.join(p.home, LIBRARY)
    history = os.path.join(p.home, ".local", "share", "orbaline", "orb_hst.txt")
    titles_before = set(read_ini(history).get("histórico daisy leídos", {}))
    with open(p.ini, "w", encoding="utf-8") as f:
        f.write(f"[Varios]\nIniciarEnDaisyInstantaneo=1\nUltLibDaisy={ultlib}\n")
    p.start()
    p.check(f"start {ultlib + 1}")

    memo = find(p.app, "text", "^DAISY instantáneo$", showing=True, timeout=10)
    if memo is None:
        p.fail("no showing text field named 'DAISY instantáneo'")
    bars = [p_ for node, r, n, p_ in walk(memo) if r == "scroll bar" and not n.strip() and "showing" in states(node)]
    if bars:
        p.fail("unnamed scroll bars of the reading field:\n  " + "\n  ".join(bars))
    p.x_focus()
    if not wait_for(lambda: "focused" in states(memo), 10):
        p.fail("IniciarEnDaisyInstantaneo=1 did not put the focus on the reading field")
    items = dict(menu_items(p.app))
    if "Copiar CD Daisy en Origen" not in items or "3" not in items["Copiar CD Daisy en Origen"]:
        p.fail(f"no menu item 'Copiar CD Daisy en Origen' on Ctrl+3: {items}")

    p.keys("space")
    info = os.path.join(library, folder, "info_di")
    if not wait_for(lambda: os.path.exists(os.path.join(info, "libdaisy.ini")), 20):
        p.fail(f"Space wrote no {info}/libdaisy.ini")
    counts = {name: len(file_lines(os.path.join(info, name))) for name in LISTS[1:]}
    if set(counts.values()) != {clips}:
        p.fail(f"{folder}: clip lists {counts}, expected {clips} lines each")
    if len(file_lines(os.path.join(info, LISTS[0]))) != smil:
        p.fail(f"{folder}: {LISTS[0]} does not name its {smil} SMIL files")
    # The settings file is named in .hidden just after it is written.
    def hidden_and_written():
        return (set(file_lines(os.path.join(info, ".hidden"))),
                [n for n in os.listdir(info) if not n.startswith(".")])

    def all_hidden():
        hidden, written = hidden_and_written()
        return set(LISTS) <= set(written) and set(written) <= hidden
    if not wait_for(all_hidden, 10):
        hidden, written = hidden_and_written()
        p.fail(f"{folder}: info_di holds {sorted(written)}, .hidden names {sorted(hidden)}")
    other = BOOKS[1 - ultlib][0]
    if ultlib == 0 and os.path.exists(os.path.join(library, other, "info_di")):
        p.fail(f"{other} was indexed too")
    title = read_ini(os.path.join(info, "libdaisy.ini")).get("datos daisy", {}).get("titulo", "")
    gained = set(read_ini(history).get("histórico daisy leídos", {})) - titles_before
    if not title or gained != {title.lower()}:
        p.fail(f"orb_hst.txt gained {gained}, expected the title {title!r}\n" + "\n".join(file_lines(history)))
    p.check(f"book {folder} opened")
    if ultlib == 1:
        make_book(p, memo)
        ultlib = 0  # the new book, first in the library's order, is the one open

    status = p.quit()
    if status != 0:
        p.fail(f"the program ended with status {status}")
    varios = read_ini(p.ini).get("varios", {})
    if varios.get("ultlibdaisy") != str(ultlib) or varios.get("iniciarendaisyinstantaneo") != "1":
        p.fail(f"closing wrote {varios}, expected UltLibDaisy={ultlib} and IniciarEnDaisyInstantaneo=1")


def make_book(p, memo):
    """Ctrl+C in the reading field: a project made, recorded (G, Escape),
    saved as MP3 (Ctrl+G) and marked while it plays (a heading at 0, a
    paragraph, a page), all by keys; "Crear libro en biblioteca" puts it in
    the library, a player's checker accepts it, and the reading mode, open on
    it, reaches its page with G. Each window and input dialog is named."""
    title = "Cuentos & leyendas"
    library = os.path.join(p.home, LIBRARY)
    project = os.path.join(os.path.dirname(library), "Crear libros DAISY", title)
    p.keys("ctrl+c")
    p.dialog(r"^\[Crear Libro DAISY\] - ORBALINE$")
    p.check("the book authoring window")
    p.keys("alt+n")
    p.dialog("^Nuevo proyecto DAISY$")
    p.check("the new project question")
    subprocess.run(["xdotool", "type", "--delay", "20", title], check=False)
    p.keys("Return")
    if not wait_for(lambda: os.path.exists(os.path.join(project, "ncc.obj")), 10):
        p.fail(f"no project folder {project}")
    p.keys("ctrl+l")
    p.dialog("^Crear libros DAISY$")
    p.check("the recording quality question")
    p.keys("Escape")
    p.keys("alt+e", "g")
    time.sleep(3)
    p.keys("Escape")
    wav = os.path.join(project, "0000.wav")
    if not wait_for(lambda: os.path.exists(wav) and os.path.getsize(wav) > 22050 * 2 * 2, 10):
        p.fail("G, 3 s, Escape recorded no 0000.wav")
    p.keys("ctrl+g")
    if not wait_for(lambda: os.path.exists(os.path.join(project, "0000.mp3")), 20):
        p.fail("Ctrl+G made no 0000.mp3")
    time.sleep(0.5)
    p.keys("alt+a", "Home", "alt+d")  # 0000.mp3 first; a level-1 heading at 0
    p.keys("alt+e", "space")
    time.sleep(1)
    p.keys("space", "alt+d")  # paused above 0: "Párrafo" is taken
    p.keys("alt+ntilde", "Home", "alt+e", "space")
    time.sleep(0.8)
    p.keys("space", "alt+d")  # a page
    obj = os.path.join(project, "0000.obj")
    if len(file_lines(obj)) != 3:
        p.fail(f"0000.obj holds {file_lines(obj)}")
    p.keys("alt+r")
    p.gone(r"^\[Crear Libro DAISY\] - ORBALINE$", 20)
    book = os.path.join(library, title)
    check = subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools",
                                                         "daisy_check.py"), book, "--title", title],
                           capture_output=True, text=True)
    if check.returncode != 0:
        p.fail(f"daisy_check refuses {book}:\n{check.stdout}")
    resume = lambda: read_ini(os.path.join(book, "info_di", "libdaisy.ini")).get("datos daisy", {}).get("continuarlectura")
    if not wait_for(lambda: resume() == "0", 20):
        p.fail("the new book was not opened in the reading field")
    p.x_focus()
    if not wait_for(lambda: "focused" in states(memo), 5):
        memo_focus = find(p.app, "text", "^DAISY instantáneo$", showing=True)
        p.focus(memo_focus)
    p.keys("g")
    if not wait_for(lambda: resume() == "2", 5):
        p.fail(f"G in the new book left ContinuarLectura={resume()}, expected its page clip 2")
    p.check("the new book open")


def daisy_to_mp3(p, book):
    """`orbaline /Daisy` on the book made by keys: one MP3, exit status 0."""
    folder = os.path.join(p.root, "programa-daisy")
    shutil.copytree(os.path.join(p.folder, "accesori"), os.path.join(folder, "accesori"))
    with open(os.path.join(folder, "orbaline.ini"), "w", encoding="utf-8") as f:
        f.write("[Detalles de copia]\nReducirMP3=2\nNNumNombreMP3=4\n")
    answers = os.path.join(p.root, "answers-daisy.txt")
    open(answers, "w").close()
    dest = os.path.join(p.root, "destino")
    os.makedirs(dest)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update({"HOME": p.home, "XDG_DATA_HOME": os.path.join(p.home, ".local/share"), "ORBALINE_HOME": folder,
                "ORBALINE_LIBRARY_PATH": os.path.join(p.root, "lib"), "ORBALINE_ALSA_DEVICE": "null",
                "ORBALINE_AUDIO_SINK": "fakesink", "ORBALINE_ANSWERS": answers, "LC_ALL": "C.UTF-8"})
    r = subprocess.run([p.binary, "/Daisy", book, dest], env=env, capture_output=True, text=True, timeout=120)
    made = [os.path.join(b, n) for b, _, names in os.walk(dest) for n in names if n.lower().endswith(".mp3")]
    if r.returncode != 0 or len(made) != 1:
        p.fail(f"/Daisy on the new book: status {r.returncode}, MP3 files {made}\n{r.stderr}")
    print("ok: /Daisy made one MP3 of the new book")


def scenario(binary):
    if not os.path.isdir(CORPUS):
        print(f"SKIP: no corpus at {CORPUS}", file=sys.stderr)
        sys.exit(77)
    os.environ["ORBALINE_AUDIO_SOURCE"] = "audiotestsrc is-live=true"
    p = Program(binary)
    try:
        for folder, source, *_ in BOOKS:
            copy_book(os.path.join(CORPUS, source), os.path.join(p.home, LIBRARY, folder))
        read_one(p, 0)
        read_one(p, 1)
        daisy_to_mp3(p, os.path.join(p.home, LIBRARY, "Cuentos & leyendas"))
    finally:
        p.close()


if __name__ == "__main__":
    run(scenario)
