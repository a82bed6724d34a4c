# Runs a test program in a Wine prefix of its own, with the null driver, beside the rest of the suite: for a
# test that holds the installation lock far longer than the others could wait for it.
# Usage: osobno.sh SOURCES FOLDER TEST.EXE [ARGUMENT...]
set -eu
cd "$1"
export WINEPREFIX="$2/wine"
mkdir -p "$2"
. scripts/wine.sh
nowyPrefiksWine
shift 2
"$wine" "$@"
