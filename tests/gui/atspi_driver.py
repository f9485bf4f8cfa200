"""Drives orbaline the way a screen-reader user's tools see it: over AT-SPI,
with keys sent by xdotool. Runs inside the session session.sh sets up (Xvfb,
D-Bus, AT-SPI bus, Qt accessibility on), with Debian's /usr/bin/python3
(pyatspi is installed for that interpreter only).

A scenario starts the program once on a temporary program folder, home and
XDG folders (Program), then after each step calls Program.check(), which fails
when any showing interactive control has no accessible name.

Facts behind the choices: there is no window manager under Xvfb, so the
program's top window is given the X input focus before keys are sent; a
QListWidget has no AT-SPI selection, so items are chosen as a user would
(Tab to the list, Home, Down); an action that opens a modal dialog may never
answer over the bus, so a missing reply is taken as done."""
import os, re, shutil, subprocess, sys, tempfile, time
import pyatspi


class Failure(Exception):
    pass


# Roles a blind user reaches, which therefore need a spoken name.
NEEDS_NAME = {"push button", "toggle button", "check box", "radio button", "combo box", "text", "entry",
              "password text", "spin button", "slider", "list", "list box", "tree", "tree table", "table",
              "page tab", "menu item", "check menu item", "radio menu item", "menu", "link", "scroll bar",
              "dial", "progress bar", "editbar", "date editor", "tool bar"}


def walk(node, path=""):
    try: role, name = node.getRoleName(), node.name or ""
    except Exception: return
    p = f"{path}/{role}[{name}]"
    yield node, role, name, p
    try: n = node.childCount
    except Exception: n = 0
    for i in range(min(n, 2000)):
        try: c = node.getChildAtIndex(i)
        except Exception: continue
        if c is not None: yield from walk(c, p)


def states(node):
    try: return {pyatspi.stateToString(s) for s in node.getState().getStates()}
    except Exception: return set()


def key_of(node):
    try:
        a = node.queryAction()
        return ";".join(a.getKeyBinding(i) for i in range(a.nActions) if a.getKeyBinding(i))
    except Exception: return ""


def tree_text(root):
    """The tree as lines `[role] name {states} key=...`, indented by depth, for failure reports."""
    lines = []
    for node, role, name, path in walk(root):
        depth = path.count("/") - 1
        shown = sorted(states(node) & {"showing", "focused", "checked", "selected"})
        key = key_of(node)
        lines.append("  " * depth + f"[{role}] {name!r}" + (" {" + ",".join(shown) + "}" if shown else "")
                     + (f" key={key!r}" if key else ""))
    return "\n".join(lines)


def unnamed(root):
    """Paths of showing, interactive controls without an accessible name."""
    return [p for node, r, n, p in walk(root) if r in NEEDS_NAME and not n.strip() and "showing" in states(node)]


def find(root, role=None, name=None, showing=False, timeout=0):
    """First node of role `role` whose name matches regex `name` (case-insensitive)."""
    end = time.time() + timeout
    while True:
        for node, r, n, _ in walk(root):
            if role and r != role: continue
            if name and not re.search(name, n, re.I): continue
            if showing and "showing" not in states(node): continue
            return node
        if time.time() >= end: return None
        time.sleep(0.3)


def menu_items(root):
    """(name, key binding) of every menu item, shown or not."""
    return [(n, key_of(node)) for node, r, n, _ in walk(root) if r in ("menu item", "check menu item", "radio menu item")]


def wait_for(pred, timeout, step=0.3):
    end = time.time() + timeout
    while time.time() < end:
        v = pred()
        if v: return v
        time.sleep(step)
    return pred()


def file_lines(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f: return f.read().splitlines()
    except OSError: return []


def read_ini(path):
    """{section: {key: value}} with sections and keys lower-cased, as the program compares them."""
    out, section = {}, None
    for line in file_lines(path):
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            section = out.setdefault(line[1:-1].lower(), {})
        elif "=" in line and section is not None:
            k, v = line.split("=", 1)
            section[k.strip().lower()] = v
    return out


class Program:
    """One run of the program on folders of its own, removed by close()."""

    def __init__(self, binary, ini_text=None):
        self.binary = os.path.abspath(binary)
        self.root = tempfile.mkdtemp(prefix=f"orb-gui-{os.getpid()}-")
        self.folder = os.path.join(self.root, "programa")
        self.home = os.path.join(self.root, "home")
        self.cue_log = os.path.join(self.root, "cues.log")
        self.log = os.path.join(self.root, "program.log")
        os.makedirs(self.home)
        os.makedirs(os.path.join(self.root, "lib"))  # where the speech library is searched
        # The program folder gets the resource tree of the build, without the
        # settings file: each scenario says what orbaline.ini holds.
        shutil.copytree(os.path.dirname(self.binary), self.folder,
                        ignore=lambda d, names: [n for n in names if n == "orbaline.ini" or
                                                 (d == os.path.dirname(self.binary) and n != "accesori")])
        self.ini = os.path.join(self.folder, "orbaline.ini")
        if ini_text is not None:
            with open(self.ini, "w", encoding="utf-8") as f: f.write(ini_text)
        self.proc = None
        self.app = None

    def start(self, timeout=30, args=()):
        """Starts the program (with `args`) and waits for its window on the bus."""
        env = dict(os.environ)
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "ORBALINE_HOME": self.folder,
            "ORBALINE_LIBRARY_PATH": os.path.join(self.root, "lib"),
            "ORBALINE_CUE_LOG": self.cue_log,
            "ORBALINE_ALSA_DEVICE": "null",
            "ORBALINE_AUDIO_SINK": "fakesink sync=true",
            "LC_ALL": "C.UTF-8",
        })
        self.proc = subprocess.Popen([self.binary, *args], env=env, cwd=self.home,
                                     stdout=open(self.log, "ab"), stderr=subprocess.STDOUT)
        end = time.time() + timeout
        while time.time() < end:
            desk = pyatspi.Registry.getDesktop(0)
            for i in range(desk.childCount):
                a = desk.getChildAtIndex(i)
                try:
                    if a and a.name == "orbaline" and a.childCount > 0:
                        self.app = a
                        return a
                except Exception:
                    pass
            if self.proc.poll() is not None:
                self.fail(f"the program ended (status {self.proc.returncode}) before its window appeared")
            time.sleep(0.2)
        self.fail(f"no application named orbaline on the accessibility bus after {timeout} s")

    def fail(self, message):
        report = [message]
        if self.app is not None:
            try: report += ["--- accessible tree:", tree_text(self.app)]
            except Exception: pass
        report += ["--- program output:"] + file_lines(self.log)[-80:]
        raise Failure("\n".join(report))

    def check(self, step):
        """The step's end: no showing interactive control may be unnamed."""
        time.sleep(0.3)  # late-created widgets
        missing = unnamed(self.app)
        if missing:
            self.fail(f"after {step}: controls without an accessible name:\n  " + "\n  ".join(missing))
        print(f"ok: {step}")

    def x_focus(self):
        """Give the program's last shown top window the X input focus (no window manager here)."""
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)],
                           capture_output=True, text=True)
        wins = r.stdout.split()
        if wins:
            subprocess.run(["xdotool", "windowfocus", "--sync", wins[-1]], capture_output=True)

    def keys(self, *seq):
        self.x_focus()
        for k in seq:
            subprocess.run(["xdotool", "key", k], check=False)
            time.sleep(0.3)

    def dialog(self, title, timeout=10):
        """The showing dialog whose name matches `title`."""
        d = wait_for(lambda: find(self.app, "dialog", title, showing=True), timeout)
        if d is None:
            self.fail(f"no dialog {title!r} is showing")
        return d

    def gone(self, title, timeout=10):
        if wait_for(lambda: find(self.app, "dialog", title, showing=True) is None, timeout) is False:
            self.fail(f"dialog {title!r} is still showing")

    def focus(self, node, tabs=60):
        """Move the keyboard focus to `node` with Tab, as a user would."""
        for _ in range(tabs):
            if "focused" in states(node): return
            self.keys("Tab")
        self.fail(f"Tab never reaches {node.getRoleName()} {node.name!r}")

    def selected(self, listnode):
        for i in range(listnode.childCount):
            c = listnode.getChildAtIndex(i)
            if c is not None and ({"selected", "focused"} & states(c)):
                return c.name
        return None

    def quit(self, keys=("ctrl+q",), timeout=30):
        """Ends the program with its own command and returns its exit status."""
        self.keys(*keys)
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.fail(f"the program did not end within {timeout} s of {keys}")

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try: self.proc.wait(10)
            except subprocess.TimeoutExpired: self.proc.kill(); self.proc.wait()
        shutil.rmtree(self.root, ignore_errors=True)


def run(scenario):
    """Runs `scenario(binary)` with the program path from the command line; exit 0 or 1."""
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} /path/to/orbaline", file=sys.stderr)
        sys.exit(2)
    try:
        scenario(sys.argv[1])
    except Failure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        sys.exit(1)
    print("passed")


if __name__ == "__main__":
    # session.sh /usr/bin/python3 atspi_driver.py /path/to/orbaline: prints the
    # accessible tree of the main window and the controls without a name.
    def show_tree(binary):
        p = Program(binary, "")
        try:
            p.start()
            time.sleep(0.5)
            print(tree_text(p.app))
            for path in unnamed(p.app):
                print("UNNAMED: " + path)
        finally:
            p.close()
    run(show_tree)
