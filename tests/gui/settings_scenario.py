"""orbaline's settings, the way a keyboard and screen-reader user reaches them.

One program start on a settings file holding out-of-range values: the main
window, the menu and both settings dialogs must have no unnamed control;
"Aceptar" in "Configuración de ORBALINE" rewrites the file with valid values;
moving through the lists of "Sonidos para ORBALINE" plays each choice (the cue
log shows it) and "Aceptar" leaves the untouched sound lists empty in the
file; "Salir" (Ctrl+Q) ends the program with status 0 (under AddressSanitizer
that includes the leak check at exit)."""
import os
from atspi_driver import Program, find, menu_items, read_ini, run, wait_for, file_lines

OUT_OF_RANGE = """[Varios]
MostrarOrigen=3
SonDef=11
VolSonDef=0
fSonDefAfirm=100
fSonDefNeg=5000
[Detalles de copia]
NNumNombreMP3=9
Fragmentos=200
CalidadVocesSonavel=7
CalidadReduccion=5
"""

# What "Aceptar" writes for that file: out-of-range values as their defaults,
# every other key of the dialog with its default.
CONFIGURACION_WRITTEN = {
    "varios": {
        "mostrarorigen": "1", "mostrardestino": "1", "movercomprimidos": "1", "menuprincipal": "0",
        "abrirestiloantiguo": "0", "nombrescortosordest": "0", "elimarchorigen": "0",
    },
    "detalles de copia": {
        "modobuscarorigen": "0", "nnumnombremp3": "8", "calidadreduccion": "1", "reducirmp3": "0",
        "fragmentos": "20", "calidadvocessonavel": "1", "origendesdeorigen": "0",
        "destinodesdedestino": "0", "descargasieenorigen": "2", "subcarpetaendestino": "0",
        "textoennombremp3": "0", "confirmareliminacionalcopiar": "0",
    },
}


# A downloaded catalogue text of the numbered format, in Windows-1252.
CATALOGUE = "".join(f"Título: {t}\r\nAutor/es: {a}\r\nN.Obra BIFLOS: {n}\r\nSoporte: {c} cd\r\n\r\n"
                    for t, a, n, c in (("Zapatos rojos", "Pérez, Ana", 1234, 1), ("Bosque", "Luna, Eva", 1300, 3))
                    ).encode("cp1252")


def expect_ini(p, expected, step):
    ini = read_ini(p.ini)
    wrong = [f"[{s}] {k}={ini.get(s, {}).get(k)!r}, expected {v!r}"
             for s, keys in expected.items() for k, v in keys.items() if ini.get(s, {}).get(k) != v]
    if wrong:
        p.fail(f"after {step}, orbaline.ini:\n  " + "\n  ".join(wrong) + "\n--- file:\n"
               + "\n".join(file_lines(p.ini)))


def press_button(p, dialog, name):
    """Presses a dialog's button as a keyboard user does: Tab to it, then Space."""
    button = find(dialog, "push button", name, showing=True)
    if button is None:
        p.fail(f"no button {name!r} in dialog {dialog.name!r}")
    p.focus(button)
    p.keys("space")


def scenario(binary):
    p = Program(binary, OUT_OF_RANGE)
    try:
        p.start()
        p.check("start")
        items = dict(menu_items(p.app))
        for name, key in (("Configuración de ORBALINE...", "Ctrl+Shift+C"),
                          ("Sonidos para ORBALINE...", "Ctrl+Shift+S"), ("Salir", "Ctrl+Q"),
                          ("Buscar en catálogos...", "Ctrl+Shift+B")):
            if items.get(name) != key:
                p.fail(f"menu item {name!r} has key {items.get(name)!r}, expected {key!r}")

        # Configuración de ORBALINE, through the menu's mnemonics.
        p.keys("alt+p")
        if not wait_for(lambda: find(p.app, "popup menu", "^Opciones$", showing=True), 10):
            p.fail("Alt+P does not open the menu Opciones")
        p.check("menu Opciones")
        p.keys("c")
        dialog = p.dialog("^Configuración de ORBALINE$")
        p.check("Configuración de ORBALINE")
        press_button(p, dialog, "^Aceptar$")
        p.gone("^Configuración de ORBALINE$")
        expect_ini(p, CONFIGURACION_WRITTEN, "Aceptar in Configuración de ORBALINE")

        # Sonidos para ORBALINE, through its shortcut.
        p.keys("ctrl+shift+s")
        dialog = p.dialog("^Sonidos para ORBALINE$")
        p.check("Sonidos para ORBALINE")
        sounds = sorted(f for f in os.listdir(os.path.join(p.folder, "accesori", "sonidos")))
        if len(sounds) < 2:
            p.fail(f"the sounds folder needs two files for this scenario, it holds {sounds}")
        end_of_copy = find(dialog, "list", "^Finalizó la copia o la conversión$", showing=True)
        tone = find(dialog, "list", "^Frecuencia tono afirmativo$", showing=True)
        if end_of_copy is None or tone is None:
            p.fail("the end-of-copy sound list or the affirmative tone list is missing")
        p.focus(end_of_copy)
        p.keys("Home", "Down")
        played = wait_for(lambda: [l for l in file_lines(p.cue_log) if l.startswith("preview file ")], 10)
        chosen = p.selected(end_of_copy)
        if not played or not played[-1].endswith("/accesori/sonidos/" + str(chosen)):
            p.fail(f"moving to {chosen!r} played {played!r}")
        p.focus(tone)
        p.keys("Down")
        tones = wait_for(lambda: [l for l in file_lines(p.cue_log) if l.startswith("preview tone ")], 10)
        hz = p.selected(tone)
        if not tones or not hz or not tones[-1].startswith(f"preview tone {float(hz):.2f} "):
            p.fail(f"moving to {hz!r} Hz played {tones!r}")
        press_button(p, dialog, "^Aceptar$")
        p.gone("^Sonidos para ORBALINE$")
        expect_ini(p, {"varios": {"sonafirm": "", "sonneg": "", "sonfincopia": chosen, "sondef": "1",
                                  "volsondef": "4", "fsondefafirm": hz, "fsondefneg": "440"}},
                   "Aceptar in Sonidos para ORBALINE")
        p.check("back in the main window")

        # Escape leaves the file as it is, whatever the lists show.
        before = open(p.ini, "rb").read()
        p.keys("ctrl+shift+c")
        dialog = p.dialog("^Configuración de ORBALINE$")
        p.keys("Down", "Tab", "Down")
        p.keys("Escape")
        p.gone("^Configuración de ORBALINE$")
        if open(p.ini, "rb").read() != before:
            p.fail("Escape in Configuración de ORBALINE changed orbaline.ini:\n" + "\n".join(file_lines(p.ini)))

        # Buscar en catálogos: the downloaded catalogue becomes its ".dc", the
        # stray page goes; Enter opens the catalogue, Escape leaves.
        catalogos = os.path.join(p.folder, "accesori", "catalogo")
        os.makedirs(catalogos, exist_ok=True)
        with open(os.path.join(catalogos, "obras.txt"), "wb") as f:
            f.write(CATALOGUE)
        with open(os.path.join(catalogos, "pagina.html"), "wb") as f:
            f.write(b"<html><body>nada</body></html>")
        p.keys("ctrl+shift+b")
        p.dialog("^Buscar en catálogos$")
        if sorted(os.listdir(catalogos)) != ["obras.dc"]:
            p.fail(f"the catalogue folder holds {sorted(os.listdir(catalogos))}, expected only obras.dc")
        p.check("Buscar en catálogos")
        p.keys("Return")
        dialog = p.dialog('^Catálogo "Biblioteca Digital ONCE"$')
        titles = find(dialog, "list", "^Todas las obras$", showing=True)
        if titles is None or p.selected(titles) != "Bosque":
            p.fail(f"the opened catalogue's works list selects {titles and p.selected(titles)!r}")
        p.check("a catalogue opened")
        p.keys("Escape")
        p.gone("^Catálogo")

        status = p.quit()
        if status != 0:
            p.fail(f"the program ended with status {status}")
    finally:
        p.close()


if __name__ == "__main__":
    run(scenario)
