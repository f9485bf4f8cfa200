#!/bin/bash
# Runs a command inside a private desktop session for the GUI tests: a D-Bus
# session of its own, Xvfb on a free display, the accessibility (AT-SPI) bus
# and Qt's accessibility switched on. The command starts the program itself
# (see atspi_driver.py). Everything started here is ended by its process id.
#
#   session.sh COMMAND [ARGS...]
#
# Exit status: the command's; 77 (skipped) when the display or the
# accessibility bus cannot start on this machine (no Xvfb, D-Bus, AT-SPI or
# pyatspi). A missing xdotool is a failure: the scenarios need it, and
# scripts/packages.txt installs it.
set -u
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
skip() { echo "SKIP: $* (the GUI tests need Xvfb, D-Bus and AT-SPI)" >&2; exit 77; }
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing"
done
command -v xdotool >/dev/null 2>&1 || { echo "xdotool is missing (scripts/packages.txt)" >&2; exit 1; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing"
HERE="$(cd "$(dirname "$0")" && pwd)"

exec dbus-run-session -- bash -c '
  set -u
  HERE="$1"; shift
  export XDG_RUNTIME_DIR="$(mktemp -d "${TMPDIR:-/tmp}/orb-gui-$$.XXXXXX")"
  chmod 700 "$XDG_RUNTIME_DIR"
  cleanup() {
    [ -n "${BUS:-}" ] && { kill "$BUS" 2>/dev/null; wait "$BUS" 2>/dev/null; }
    [ -n "${XVFB:-}" ] && { kill "$XVFB" 2>/dev/null; wait "$XVFB" 2>/dev/null; }
    rm -rf "$XDG_RUNTIME_DIR"
  }
  # Xvfb picks a free display and writes its number to fd 3 once it accepts
  # connections. -noreset: without it the server resets when its last client
  # leaves (the bus launcher connects briefly) and the program loses its display.
  Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp \
    3>"$XDG_RUNTIME_DIR/display" >"$XDG_RUNTIME_DIR/xvfb.log" 2>&1 & XVFB=$!
  for i in $(seq 100); do [ -s "$XDG_RUNTIME_DIR/display" ] && break; sleep 0.1; done
  if ! [ -s "$XDG_RUNTIME_DIR/display" ]; then
    echo "SKIP: Xvfb did not start:" >&2; cat "$XDG_RUNTIME_DIR/xvfb.log" >&2; cleanup; exit 77
  fi
  export DISPLAY=":$(head -n1 "$XDG_RUNTIME_DIR/display")"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & BUS=$!
  if ! timeout 20 /usr/bin/python3 -c "import pyatspi; pyatspi.Registry.getDesktop(0).childCount" \
      >/dev/null 2>&1; then
    echo "SKIP: the AT-SPI bus does not answer" >&2; cleanup; exit 77
  fi
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
  export PYTHONPATH="$HERE${PYTHONPATH:+:$PYTHONPATH}" PYTHONDONTWRITEBYTECODE=1
  "$@"; RC=$?
  cleanup
  exit $RC
' orb-gui-session "$HERE" "$@"
