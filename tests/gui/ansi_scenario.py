"""The conversion of the origin to ANSI text from the main window, the way a
keyboard and screen-reader user meets it, in one program start.

The menu command "BRA/ASC/DOC/RTF/HTM/PDF a ANSI en Origen" carries Ctrl+Shift+A.
The origin is typed into its field and holds a page and enough PDF files
for the PDF pass to last a while: Ctrl+Shift+A shows the modal window
"ORBALINE - [Usando PdfToText]", whose button is named and counts "i de n";
the window closes by itself, every book gets its text, the main window
answers again with every control named, and the end cue is the last cue.
Then Ctrl+I shows the origin's files in the viewer "[Ver archivos de
Origen] - ORBALINE"; it, its find dialog (Ctrl+B) and its replace dialog
(Ctrl+R) show every control named, and Escape closes each; F1 opens it in
help mode, "[Ayuda] - ORBALINE", showing the program's key help."""
import os, re, shutil, subprocess, time
from atspi_driver import Program, find, menu_items, run, wait_for, file_lines

SHARED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shared")
PDF = os.path.join(SHARED, "corpus", "docs", "pdf", "es-apuntes-so-xetex.pdf")
COMMAND = "BRA/ASC/DOC/RTF/HTM/PDF a ANSI en Origen"
TEXT_KEYS = {"Reducir tamaño TXT ANSI en Origen": "Ctrl+M", "Marcar titulares en Origen": "Ctrl+U",
             "Ver archivos de Origen": "Ctrl+I", "Ayuda (TXT)": "F1"}
VIEWER = r"^\[Ver archivos de Origen\] - ORBALINE$"
CAPTION = r"^ORBALINE - \[Usando PdfToText\]$"
COPIES = 16


def type_into(p, label_key, text):
    p.keys(label_key, "ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "5", text], check=False)
    time.sleep(0.3)


def scenario(binary):
    # Both fields take typing without first asking whether to write in them.
    p = Program(binary, "[Varios]\nMostrarOrigen=0\nMostrarDestino=0\n")
    try:
        origin = os.path.join(p.root, "origen")
        os.makedirs(origin)
        with open(os.path.join(origin, "pagina.htm"), "w", encoding="latin-1") as f:
            f.write("<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n"
                    "<p>Espa&ntilde;a y Am&eacute;rica.</p>\r\n</body></html>\r\n")
        pdfs = 0
        if os.path.exists(PDF):
            for i in range(COPIES):
                shutil.copyfile(PDF, os.path.join(origin, f"apuntes{i:02}.pdf"))
            pdfs = COPIES
        else:
            print(f"note: no corpus PDF at {PDF}; the progress window is not checked")

        # The key help the build puts beside the program.
        shutil.copytree(os.path.join(os.path.dirname(p.binary), "ayuda"), os.path.join(p.folder, "ayuda"))
        p.start()
        p.check("start")
        if dict(menu_items(p.app)).get(COMMAND) != "Ctrl+Shift+A":
            p.fail(f"no menu item {COMMAND!r} with Ctrl+Shift+A: {menu_items(p.app)}")
        items = dict(menu_items(p.app))
        for item, key in TEXT_KEYS.items():
            if items.get(item) != key:
                p.fail(f"no menu item {item!r} with {key}: {items.get(item)!r}")

        type_into(p, "alt+r", origin)
        type_into(p, "alt+d", p.home)
        p.keys("ctrl+shift+a")

        if pdfs:
            window = p.dialog(CAPTION, timeout=20)
            p.check("PDF progress window")
            button = find(window, "push button", "^Progreso$")
            if button is None:
                p.fail("the progress window has no button named Progreso")
            counting = wait_for(lambda: re.fullmatch(rf"\d+ de {pdfs}", button.description or ""), 20, 0.1)
            if not counting:
                p.fail(f"the progress button does not count the PDF files: {button.description!r}")
            p.gone(CAPTION, timeout=300)

        texts = ["pagina.txt"] + [f"apuntes{i:02}.txt" for i in range(pdfs)]
        if not wait_for(lambda: all(os.path.exists(os.path.join(origin, t)) for t in texts), 120):
            p.fail(f"texts missing: {sorted(set(texts) - set(os.listdir(origin)))}")
        if not wait_for(lambda: (file_lines(p.cue_log) or [""])[-1].startswith("end-of-copy"), 30):
            p.fail(f"the end cue did not come last: {file_lines(p.cue_log)[-3:]}")
        left = [n for n in os.listdir(origin) if n.endswith(".@")]
        if left:
            p.fail(f"work files left: {left}")
        if find(p.app, "push button", "^Convertir$", showing=True) is None:
            p.fail("the main window's button is not showing after the conversion")
        p.check("after the conversion")

        p.keys("ctrl+i")
        viewer = p.dialog(VIEWER)
        if find(viewer, "list", "^Archivos de Origen$") is None or find(viewer, "text", "^Texto$") is None:
            p.fail("the viewer has no list 'Archivos de Origen' or no editor 'Texto'")
        p.check("the viewer")
        for key, title in (("ctrl+b", "^Buscar$"), ("ctrl+r", "^Reemplazar$")):
            p.keys(key)
            p.dialog(title)
            p.check(f"the {title.strip('^$').lower()} dialog")
            p.keys("Escape")
            p.gone(title)
        p.keys("Escape")
        p.gone(VIEWER)

        p.keys("F1")
        help_window = p.dialog(r"^\[Ayuda\] - ORBALINE$")
        editor = find(help_window, "text", "^Texto$")
        text = editor.queryText().getText(0, 40) if editor is not None else ""
        if not text.startswith("AYUDA DE ORBALINE"):
            p.fail(f"the help text is not shown: {text!r}")
        p.check("help mode")
        p.keys("Escape")
        p.gone(r"^\[Ayuda\] - ORBALINE$")

        status = p.quit()
        if status != 0:
            p.fail(f"the program ended with status {status}")
    finally:
        p.close()


if __name__ == "__main__":
    run(scenario)
