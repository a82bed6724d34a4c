#!/bin/sh
# The commands and the inner loop as a contributor meets them: every command answers --help at once;
# scripts/sprawdz runs a rules' test natively by its name, and refuses a pattern that matches nothing, naming it;
# where Wine cannot make a prefix (a folder it may not write), Wine's own sentence says why. Nothing is left in
# TMPDIR.
# Usage: petla.sh SOURCES FOLDER
set -eu
zrodla=$1 k=$2
. "$zrodla/tests/pomoc/powloka.sh"
rm -rf "$k"
mkdir -p "$k/tmp"
sprzataj "chmod -R u+w '$k' 2>/dev/null || true"
export TMPDIR="$k/tmp"
cd "$zrodla"

# Every command a person runs answers --help and -h at once, with its usage and nothing else.
for c in scripts/*; do
    [ -f "$c" ] || continue
    for h in --help -h; do
        timeout 10 "$c" $h >"$k/pomoc.txt" 2>&1 </dev/null || blad "$c $h failed: $(cat "$k/pomoc.txt")"
        [ "$(head -n 1 "$k/pomoc.txt" | cut -d' ' -f1-2)" = "Usage: $c" ] || blad "$c $h: $(cat "$k/pomoc.txt")"
    done
done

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
echo "every command: --help; scripts/sprawdz: a rules' test natively, a pattern and a group that match nothing refused; Wine's own sentence"
