"""orbaline's command-line modes, run as a user's script would: no display at
all (the modes make no window), a program folder and home of their own, the
boxes answered by script and written to a transcript. Each case checks the
exit status, the message on stderr and the same message in the transcript.

    command_line_modes.py /path/to/orbaline"""
import os, shutil, subprocess, sys, tempfile

NOT_BUILT = "Esta conversión aún no está disponible en esta versión de ORBALINE."
SAME_FOLDER = "Error: no es posible utilizar la misma carpeta para Origen y Destino."


def run(binary, root, args, ini=""):
    folder = os.path.join(root, "programa")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(os.path.join(os.path.dirname(binary), "accesori"), os.path.join(folder, "accesori"))
    with open(os.path.join(folder, "orbaline.ini"), "w", encoding="utf-8") as f: f.write(ini)
    asked = os.path.join(root, "asked.txt")
    answers = os.path.join(root, "answers.txt")
    open(answers, "w").close()
    if os.path.exists(asked): os.remove(asked)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update({"HOME": os.path.join(root, "home"), "XDG_CONFIG_HOME": os.path.join(root, "home/.config"),
                "XDG_DATA_HOME": os.path.join(root, "home/.local/share"), "ORBALINE_HOME": folder,
                "ORBALINE_LIBRARY_PATH": os.path.join(root, "lib"), "ORBALINE_ALSA_DEVICE": "null",
                "ORBALINE_AUDIO_SINK": "fakesink", "ORBALINE_ANSWERS": answers, "ORBALINE_ASKED": asked,
                "LC_ALL": "C.UTF-8"})
    p = subprocess.run([binary] + args, env=env, capture_output=True, text=True, timeout=60)
    transcript = open(asked, encoding="utf-8").read() if os.path.exists(asked) else ""
    return p.returncode, p.stderr, transcript


def main(binary):
    binary = os.path.abspath(binary)
    root = tempfile.mkdtemp(prefix=f"orb-modes-{os.getpid()}-")
    try:
        book, dest = os.path.join(root, "libro"), os.path.join(root, "destino")
        for d in (book, dest, os.path.join(root, "home"), os.path.join(root, "lib")): os.makedirs(d)
        cases = [
            # (arguments, settings file, message expected)
            (["/Daisy", book, book], "", SAME_FOLDER),
            # Only a trailing "/" tells them apart: still one folder.
            (["/Daisy", book, book + "/"], "", SAME_FOLDER),
            # The reader's settings are read before the mode runs: one folder
            # for both is allowed with a subfolder in the destination.
            (["/Daisy", book, book], "[Detalles de copia]\nSubcarpetaEnDestino=1\n", NOT_BUILT),
            (["/Daisy", book, "/proc"], "", "Error: no es posible escribir en Destino (/proc)"),
            (["/Daisy", book, dest], "", NOT_BUILT),
            # "/ANSI" in any letter case; its destination is the home folder.
            (["/ansi", os.path.join(root, "nada")], "",
             f"Error: no encuentro la carpeta Origen ({os.path.join(root, 'nada')})"),
        ]
        failures = []
        for args, ini, message in cases:
            status, err, transcript = run(binary, root, args, ini)
            shown = [l for l in transcript.splitlines() if l.startswith("caja aceptar error")]
            if status != 1 or message not in err.splitlines() or len(shown) != 1 or message not in shown[0]:
                failures.append(f"{args} with {ini!r}: status {status}, stderr {err!r}, boxes {shown!r}")
            else:
                print(f"ok: {' '.join(args)}")
        if failures:
            print("FAILED:\n  " + "\n  ".join(failures), file=sys.stderr)
            return 1
        print("passed")
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} /path/to/orbaline", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
