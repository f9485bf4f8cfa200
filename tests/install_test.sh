#!/bin/bash
# An installed copy works from a read-only prefix: the build is installed
# under a temporary prefix, every file of it made read-only, and the
# installed vorandel converts a short text with the installed libraries,
# started from a folder of its own with HOME and XDG folders of the test's
# own. Root ignores the read-only bits, so the prefix is also listed before
# and after the run: nothing under it may change.
#   tests/install_test.sh <build dir> <source dir>
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d /tmp/install_test.XXXXXX)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*"; exit 1; }

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"; fail "cmake --install"
fi

# The speech library, its configuration, the engine modules and the
# encoder library together in one folder.
lib=$(dirname "$(find "$prefix" -name libvox.so | head -1)")
[ -d "$lib" ] || fail "no libvox.so installed"
for f in libvox.so vox.ini libvox_espeak.so liblame_enc.so \
         esp.syn ita.syn fra.syn deu.syn eng.syn enu.syn ptb.syn; do
  [ -f "$lib/$f" ] || fail "$f is not beside libvox.so"
done
[ -x "$prefix/bin/vorandel" ] || fail "bin/vorandel not installed"
grep -qx "VOXDLL=$lib/libvox.so" "$prefix/share/vorandel/vorandel.ini" ||
  fail "share/vorandel/vorandel.ini does not name the installed libvox.so"
if [ -d "$source/app/resources" ]; then
  (cd "$source/app/resources" && find . -type f) | while read -r f; do
    [ -f "$prefix/share/orbaline/$f" ] || { echo "FAIL: share/orbaline/$f not installed"; exit 1; }
  done || exit 1
fi

chmod -R a-w "$prefix"
listing() { (cd "$prefix" && find . -printf '%p %y %s %T@ %m\n' | sort); }
before=$(listing)

run="$work/run"; mkdir -p "$run" "$work/home" "$work/data" "$work/config" "$work/cache"
printf 'Capitolo primo.\r\n\r\nLa nave entro nel porto alle sette di sera, quando il faro era gia acceso.\r\n' \
  > "$run/porto.txt"
(cd "$run" && env -u VORANDEL_HOME HOME="$work/home" XDG_DATA_HOME="$work/data" \
   XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
   timeout 120 "$prefix/bin/vorandel" porto.txt </dev/null >"$work/out.txt" 2>&1)
rc=$?
[ "$rc" -eq 0 ] || { cat "$work/out.txt"; fail "vorandel ended with $rc"; }

[ "$(listing)" == "$before" ] || {
  diff <(echo "$before") <(listing); fail "the run changed files under the prefix"; }
[ -f "$work/data/vorandel/vorandel.ini" ] ||
  fail "the settings were not copied into \$XDG_DATA_HOME/vorandel"

mp3s=$(find "$run" -name '*.mp3' | sort)
[ -n "$mp3s" ] || { cat "$work/out.txt"; fail "no MP3 file made"; }
for f in $mp3s; do
  lame --decode "$f" "$work/d.wav" >/dev/null 2>&1 || fail "$f does not decode"
  samples=$(( ($(stat -c %s "$work/d.wav") - 44) / 2 ))
  # About three seconds of speech at 11025 Hz at the least.
  ((samples > 30000)) || fail "$f holds only $samples samples"
done
echo "OK: the read-only install converted porto.txt into $(echo "$mp3s" | wc -l) MP3 file(s)"
