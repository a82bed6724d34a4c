#!/bin/sh
# The inner loop as a contributor meets it: scripts/sprawdz answers --help at once, runs a rules' test natively
# by its name, and refuses a pattern that matches nothing, naming it; where Wine cannot make a prefix (a folder
# it may not write), Wine's own sentence says why. Nothing is left in TMPDIR.
# Usage: petla.sh SOURCES FOLDER
set -eu
zrodla=$1 k=$2
. "$zrodla/tests/pomoc/powloka.sh"
rm -rf "$k"
mkdir -p "$k/tmp"
sprzataj "chmod -R u+w '$k' 2>/dev/null || true"
export TMPDIR="$k/tmp"
cd "$zrodla"

scripts/sprawdz --help >"$k/pomoc.txt" 2>&1 || blad "scripts/sprawdz --help failed: $(cat "$k/pomoc.txt")"
grep -q "^Usage: scripts/sprawdz PATTERN" "$k/pomoc.txt" || blad "scripts/sprawdz --help: $(cat "$k/pomoc.txt")"

scripts/sprawdz Sciezki.JoiningAndCleaning >"$k/regula.txt" 2>&1 || blad "a rules' test by its name: $(tail -n 5 "$k/regula.txt")"
grep -q '^\[  PASSED  \] 1 test\.' "$k/regula.txt" || blad "a rules' test by its name ran: $(grep '^\[' "$k/regula.txt" | tail -n 3)"

if scripts/sprawdz Sciezki.NoSuchTest >"$k/brak.txt" 2>&1; then blad "a pattern that matches nothing passed"; fi
grep -q '^No test matches "Sciezki.NoSuchTest" in testy_reguly' "$k/brak.txt" || blad "a pattern that matches nothing: $(tail -n 3 "$k/brak.txt")"
if scripts/sprawdz NoSuchGroup.X >"$k/grupa.txt" 2>&1; then blad "a group that does not exist passed"; fi
grep -q '^No test group "NoSuchGroup"' "$k/grupa.txt" || blad "a group that does not exist: $(cat "$k/grupa.txt")"

mkdir "$k/zamkniety"
chmod 500 "$k/zamkniety"
if bash tests/wine/prefiks.sh bez nowy "$k/zamkniety/wine" cmd /c exit >"$k/wine.txt" 2>&1; then
    blad "a prefix in a folder Wine may not write was made"
fi
grep -q "^Wine could not make the prefix $k/zamkniety/wine: wine: " "$k/wine.txt" || blad "no Wine sentence: $(cat "$k/wine.txt")"

[ -z "$(ls -A "$k/tmp")" ] || blad "left in TMPDIR: $(ls -A "$k/tmp")"
echo "scripts/sprawdz: --help, a rules' test natively, a pattern and a group that match nothing refused; Wine's own sentence"
