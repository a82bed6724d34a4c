# Runs the tests that need pixels (tests/e2e_ekran_test.cpp) in a Wine prefix of their own with Wine's X11
# driver on a virtual X server, beside the rest of the suite, which keeps the quicker null driver.
# Usage: ekran.sh SOURCES FOLDER TESTY_EKRAN.EXE
set -eu
cd "$1"
export WINEPREFIX="$2/wine"
mkdir -p "$2"
. scripts/wine.sh
for n in $(seq 90 150); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
export DISPLAY=":$n"
nowyPrefiksWine x11
trap '"$wineserver" -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
"$wine" "$3"
