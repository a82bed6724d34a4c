#!/usr/bin/env bash
# The one wrapper that owns a Wine prefix for a test: makes it (scripts/czesci/wine.sh's recipe), runs a program in
# it, and ends what it started when it ends, Ctrl-C included: the server, and with it every program of the
# prefix, the desktop's keeper among them.
# Usage: prefiks.sh DRIVER KIND PREFIX [PROGRAM [ARGUMENT...]]
#   DRIVER  bez    the null driver: boxes without a display (the suite's quicker default)
#           ekran  Wine's X11 driver on a virtual X display of its own (Xvfb), for tests that need pixels
#   KIND    nowy     a fresh prefix, with its server and desktop kept up while the program runs
#           czysty   a fresh, pristine one, as a new Windows would be (the shared prefix of the Linux-side tests
#                    of Bramor.exe, a CTest fixture, is one: each test that runs programs in it starts a server)
#           ponowny  the prefix as an earlier run left it, made fresh only when missing (the inner loop); like
#                    the others, nothing of it runs once the program has ended (the next run starts its server)
# Without a program it only makes the prefix.
set -euo pipefail
[ $# -ge 3 ] || { echo "Usage: prefiks.sh bez|ekran nowy|czysty|ponowny PREFIX [PROGRAM [ARGUMENT...]]" >&2; exit 2; }
sterownik=$1 rodzaj=$2
export WINEPREFIX=$3
shift 3
cd "$(dirname "$0")/../.."
. scripts/czesci/wine.sh
koniec() {
    zakonczTlo
    zakonczWine
    zakonczEkran
}
trap koniec EXIT
trap 'exit 130' INT TERM
opcje=()
case $sterownik in
bez) ;;
ekran)
    wlasnyEkran
    opcje+=(x11)
    ;;
*) echo "No driver \"$sterownik\": bez or ekran" >&2; exit 2 ;;
esac
case $rodzaj in
nowy) nowyPrefiksWine "${opcje[@]}" ;;
czysty) nowyPrefiksWine czysty "${opcje[@]}" ;;
ponowny)
    # Made anew where another user made it (root's, before the inner loop ran as the suite's user): Wine names
    # the profile after the user who made the prefix.
    if [ -f "$WINEPREFIX/system.reg" ] && [ -d "$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/Desktop" ]; then
        # Its server kept up, and Wine's own services started by a quiet program rather than by the test,
        # whose output they would keep open (as nowyPrefiksWine does).
        "$wineserver" -p10 </dev/null >/dev/null 2>&1 || true
        rozruchWine "could not start in" || exit 1
    else
        nowyPrefiksWine "${opcje[@]}"
    fi
    ;;
*) echo "No kind \"$rodzaj\": nowy, czysty or ponowny" >&2; exit 2 ;;
esac
[ $# -eq 0 ] || wTle "$wine" "$@"
