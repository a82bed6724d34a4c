#!/bin/sh
# A silent refresh traced from the Linux side: the new copy reaches the disk before it takes the installed
# one's place. Under Wine FlushFileBuffers is the launcher's own fsync of the file and MoveFileExW the server's
# rename, so the trace covers a prefix whose server this run starts (a copy of the tests' prefix), with the
# refresh as its only program.
# Arguments: the sources, Bramor.exe, the recording stand-in (for Edge) and a work folder.
set -eu
zrodla=$1 bramor=$2 nagrywacz=$3 praca=$4
testowy=${WINEPREFIX:?the tests prefix}
. "$zrodla/scripts/czesci/wine.sh"
rm -rf "$praca"
mkdir -p "$praca"
export WINEPREFIX="$praca/wine"
# The copy's server, and strace with the refresh, end with this script, Ctrl-C included.
trap zakonczWine EXIT
trap 'exit 130' INT TERM
cp -a "$testowy" "$WINEPREFIX"
c=$WINEPREFIX/drive_c
zainstalowany=$c/users/$(id -un)/AppData/Local/Programs/Bramor/Bramor.exe
mkdir -p "$(dirname "$zainstalowany")" "$c/pobrane" "$c/Program Files (x86)/Microsoft/Edge/Application"
printf 'stary' >"$zainstalowany"
cp "$bramor" "$c/pobrane/Bramor.exe"
cp "$nagrywacz" "$c/Program Files (x86)/Microsoft/Edge/Application/msedge.exe"

# Wine's own powershell.exe, a stub that exits 0, stands in for the script: only the copy is looked at.
timeout 120 strace -f -qq -y -e trace=fsync,fdatasync,rename,renameat,renameat2 -o "$praca/slad" \
    "$wine" 'C:\pobrane\Bramor.exe' </dev/null >/dev/null 2>&1 || true
zakonczWine

flush=$(grep -n 'f\(data\)\?sync([0-9]*<[^>]*/Bramor\.exe\.nowy>' "$praca/slad" | head -n 1)
zamiana=$(grep -n 'rename.*/Bramor\.exe\.nowy", .*/Bramor\.exe"' "$praca/slad" | head -n 1)
echo "flush:  ${flush:-none}"
echo "rename: ${zamiana:-none}"
cmp "$bramor" "$zainstalowany" || { echo "the installed copy was not refreshed"; exit 1; }
[ -n "$flush" ] || { echo "the new copy was never flushed"; exit 1; }
[ -n "$zamiana" ] || { echo "no rename of the new copy over the installed one in the trace"; exit 1; }
[ "${flush%%:*}" -lt "${zamiana%%:*}" ] || { echo "the rename came before the flush"; exit 1; }
