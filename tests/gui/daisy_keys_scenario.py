"""orbaline's instant DAISY reading keys, pressed with xdotool in the reading
field the way a reader uses them.

A library holding a copy of es-amis-ayuda, the field focused at start-up
(IniciarEnDaisyInstantaneo=1). P opens the book; 2 jumps to the next level-2
heading and saves it as the resume clip (ContinuarLectura=28); Ctrl+M writes
a mark on the file playing to info_di/ncc.md; 4 (no such headings) gives the
negative cue; Shift+2 wraps back to the last heading with the information
beep. Shift+P goes back into 55_Plugins.mp3 near its end, and the state tick
goes on with the book's last file, 56_Paquetes_de_Idiomas.mp3, which a mark
made then names. The mark dialog and the delete-marks question carry names,
like every control at every step. After Escape and a restart the field has
the focus and Space resumes at the last jump's clip; P held down moves one
clip. Skipped (77) without the corpus."""
import os, shutil, stat, subprocess, sys, time
from atspi_driver import Program, find, read_ini, run, states, wait_for, file_lines

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shared", "corpus", "daisy")
LIBRARY = os.path.join("Documents", "Mis libros para ORBALINE", "Leer en formato DAISY")
BOOK = "es-amis-ayuda"


def copy_book(source, target):
    shutil.copytree(source, target)
    for folder, _, names in os.walk(target):
        os.chmod(folder, os.stat(folder).st_mode | stat.S_IWUSR)
        for name in names:
            path = os.path.join(folder, name)
            os.chmod(path, os.stat(path).st_mode | stat.S_IWUSR)


def scenario(binary):
    if not os.path.isdir(os.path.join(CORPUS, BOOK)):
        print(f"SKIP: no {BOOK} at {CORPUS}", file=sys.stderr)
        sys.exit(77)
    p = Program(binary, "[Varios]\nIniciarEnDaisyInstantaneo=1\nUltLibDaisy=0\n")
    try:
        info = os.path.join(p.home, LIBRARY, BOOK, "info_di")
        copy_book(os.path.join(CORPUS, BOOK), os.path.join(p.home, LIBRARY, BOOK))
        p.start()
        memo = find(p.app, "text", "^DAISY instantáneo$", showing=True, timeout=10)
        if memo is None:
            p.fail("no showing text field named 'DAISY instantáneo'")
        p.x_focus()
        if not wait_for(lambda: "focused" in states(memo), 10):
            p.fail("IniciarEnDaisyInstantaneo=1 did not put the focus on the reading field")

        def resume():
            return read_ini(os.path.join(info, "libdaisy.ini")).get("datos daisy", {}).get("continuarlectura")

        def marks():
            return file_lines(os.path.join(info, "ncc.md"))

        def cues():
            return [" ".join(line.split()[:2]) for line in file_lines(p.cue_log)]

        p.keys("p")
        if not wait_for(lambda: resume() == "0", 20):
            p.fail("P did not open the book (no libdaisy.ini)")
        p.keys("2")
        if not wait_for(lambda: resume() == "28", 5):
            p.fail(f"2 left ContinuarLectura={resume()}, expected 28")
        p.keys("ctrl+m")
        if not wait_for(lambda: any(m.startswith("05_mientras_lee_un_libro.mp3|") for m in marks()), 5):
            p.fail(f"Ctrl+M wrote the marks {marks()}")
        p.check("a jump and a mark")

        before = len(cues())
        p.keys("4", "shift+2")
        if not wait_for(lambda: resume() == "267", 5):
            p.fail(f"Shift+2 left ContinuarLectura={resume()}, expected 267")
        if cues()[before:] != ["negative tone", "step beep"]:
            p.fail(f"4 then Shift+2 gave the cues {cues()[before:]}, expected the negative cue and the beep")

        # The tick carries the reading from 55_Plugins.mp3 (28.4 s, from
        # 20.4 s) into the book's last file.
        p.keys("shift+p")
        if not wait_for(lambda: resume() == "266", 5):
            p.fail(f"Shift+P left ContinuarLectura={resume()}, expected 266")
        time.sleep(10)
        p.keys("ctrl+m")
        if not wait_for(lambda: any(m.startswith("56_paquetes_de_idiomas.mp3|") for m in marks()), 5):
            p.fail(f"the last file does not play after 55_Plugins.mp3: marks {marks()}")

        p.keys("shift+i")
        p.dialog("Ir a marca DAISY")
        p.check("the mark dialog")
        p.keys("Escape")
        p.gone("Ir a marca DAISY")
        p.x_focus()
        p.keys("Delete")
        if not wait_for(lambda: find(p.app, "alert", "^ORBALINE$", showing=True), 10):
            p.fail("Delete asked no question")
        p.check("the delete-marks question")
        p.keys("Escape")
        if not wait_for(lambda: find(p.app, "alert", "^ORBALINE$", showing=True) is None, 10):
            p.fail("Escape left the question open")
        if len(marks()) != 2:
            p.fail(f"cancelling the question changed the marks: {marks()}")
        # Escape stops; after a restart the field has the focus again and
        # Space resumes at the last jump's clip (266, in 55_Plugins.mp3), not
        # where the tick had got to.
        p.x_focus()
        p.keys("Escape")
        status = p.quit()
        if status != 0:
            p.fail(f"the program ended with status {status}")
        p.start()
        memo = find(p.app, "text", "^DAISY instantáneo$", showing=True, timeout=10)
        p.x_focus()
        if memo is None or not wait_for(lambda: "focused" in states(memo), 10):
            p.fail("after a restart the reading field has not the focus")
        p.keys("space", "ctrl+m")
        if not wait_for(lambda: any(m.startswith("55_plugins.mp3|") for m in marks()), 5):
            p.fail(f"Space after a restart did not resume in 55_Plugins.mp3: marks {marks()}")
        # P held down: the repeats are left out, one clip forward.
        subprocess.run(["xdotool", "keydown", "p"], check=False)
        time.sleep(1)
        subprocess.run(["xdotool", "keyup", "p"], check=False)
        if not wait_for(lambda: resume() == "267", 5):
            p.fail(f"P held down left ContinuarLectura={resume()}, expected 267")
        status = p.quit()
        if status != 0:
            p.fail(f"the program ended with status {status}")
    finally:
        p.close()


if __name__ == "__main__":
    run(scenario)
