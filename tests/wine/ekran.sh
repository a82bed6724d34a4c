#!/usr/bin/env bash
# Runs the tests that need pixels (tests/e2e/e2e_ekran_test.cpp) in a Wine prefix of their own with Wine's
# X11 driver on a virtual X server, beside the rest of the suite, which keeps the quicker null driver.
# Usage: ekran.sh SOURCES FOLDER TESTY_EKRAN.EXE [ARGUMENT...]
set -euo pipefail
cd "$1"
export WINEPREFIX=$2/wine
. scripts/wine.sh
shift 2
trap 'zakonczWine; zakonczEkran' EXIT
wlasnyEkran
nowyPrefiksWine x11
"$wine" "$@"
