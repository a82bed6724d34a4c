# Runs a test program in a Wine prefix of its own, with the null driver, beside the rest of the suite: for a
# test that holds the installation lock far longer than the others could wait for it, and mostly waits.
# "start" runs it in the background, taking no place among CTest's parallel tests, and "wynik" waits (at most
# the seconds given, 600 by default) for the exit code that such a run leaves in FOLDER/kod, and gives its
# output (FOLDER/wynik) and that code: zestaw.sh's background run too.
# Usage: osobno.sh start SOURCES FOLDER TEST.EXE [ARGUMENT...] | osobno.sh wynik FOLDER [SECONDS]
set -eu
if [ "$1" = wynik ]; then
    limit=${3:-600}
    [ -e "$2/wynik" ] || { echo "the run was never started (its start failed)"; exit 1; }
    for _ in $(seq "$limit"); do [ -e "$2/kod" ] && break; sleep 1; done
    cat "$2/wynik" 2>/dev/null || true
    [ -e "$2/kod" ] || { echo "no result in $limit s"; exit 1; }
    exit "$(cat "$2/kod")"
fi
shift
zrodla=$1 folder=$2
shift 2
rm -rf "$folder"
mkdir -p "$folder"
# Detached, with every standard handle away from CTest's pipes, which would otherwise wait for it.
setsid sh -c '
    cd "$1"
    export WINEPREFIX="$2/wine"
    . scripts/wine.sh
    shift 2
    kod=0
    { nowyPrefiksWine && "$wine" "$@"; } || kod=$?
    "$wineserver" -k 2>/dev/null || true
    echo "$kod" >"$WINEPREFIX/../kod.tmp" && mv "$WINEPREFIX/../kod.tmp" "$WINEPREFIX/../kod"
' sh "$zrodla" "$folder" "$@" </dev/null >"$folder/wynik" 2>&1 &
echo "started in $folder"
