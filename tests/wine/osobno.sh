#!/usr/bin/env bash
# Runs a test program in a Wine prefix of its own, with the null driver: for a test that holds the
# installation lock far longer than the others could wait for it, and mostly waits (a CTest test beside the
# others, which do not share its prefix).
# Usage: osobno.sh SOURCES FOLDER TEST.EXE [ARGUMENT...]
set -euo pipefail
cd "$1"
. scripts/wine.sh
export WINEPREFIX=$2/wine
shift 2
trap zakonczWine EXIT
nowyPrefiksWine
"$wine" "$@"
