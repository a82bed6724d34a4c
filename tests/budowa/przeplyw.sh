#!/bin/sh
# The workflows (.github/workflows/: the suite, the kit on Windows, the release) cannot run here: each is checked
# against GitHub's workflow schema by a validator from the npm registry (a copy with a misspelt key must fail
# it, so that the check is known to bite), their steps are the project's own scripts, so that what runs there
# is what runs here, every job has a time limit, and the release keeps its order.
# Usage: przeplyw.sh SOURCES FOLDER
set -eu
zrodla=$1 k=$2
mkdir -p "$k"
[ -x "$k/node_modules/.bin/action-validator" ] ||
    npm install --prefix "$k" --no-audit --no-fund --silent @action-validator/cli@0.6.0 @action-validator/core@0.6.0
walidator=$k/node_modules/.bin/action-validator
# The validator's schema (its latest release) predates the job permission "attestations", which GitHub documents
# for the provenance action: that one line is taken out of what it reads, and nothing else.
for plik in "$zrodla"/.github/workflows/*.yml; do
    grep -v '^      attestations: write$' "$plik" >"$k/dobry.yml"
    "$walidator" "$k/dobry.yml" || { echo "FAILED: $plik does not validate"; exit 1; }
    sed 's/runs-on:/runs-onn:/' "$k/dobry.yml" >"$k/zly.yml"
    if "$walidator" "$k/zly.yml" >/dev/null 2>&1; then echo "FAILED: the validator let a broken workflow through"; exit 1; fi
done
# Every step that runs something runs one of the project's own scripts, which a maintainer can run locally:
# nothing is written inline.
for plik in "$zrodla"/.github/workflows/*.yml; do
    inne=$(grep -E '^\s*run:' "$plik" | grep -vE 'run: (scripts/[a-z-]+|cmd\.exe /c Bramor-testy\\uruchom\.cmd)( |$)' || true)
    [ -z "$inne" ] || { echo "FAILED: $(basename "$plik") runs what is not a project script: $inne"; exit 1; }
done
grep -q "run: scripts/testuj$" "$zrodla/.github/workflows/testy.yml" || { echo "FAILED: the suite is not run by scripts/testuj"; exit 1; }
grep -q "run: scripts/zestaw$" "$zrodla/.github/workflows/windows.yml" || { echo "FAILED: the kit is not built by scripts/zestaw"; exit 1; }
blad() { echo "FAILED: $*"; exit 1; }
# Every job that runs steps has its own time limit (a called workflow's jobs have theirs there).
for plik in "$zrodla"/.github/workflows/*.yml; do
    bez=$(awk '/^jobs:/ { j = 1; next } j && /^  [a-z-]+:/ { if (n && !t) print n; n = $1; t = 0 }
               j && /^    (timeout-minutes|uses):/ { t = 1 } END { if (n && !t) print n }' "$plik")
    [ -z "$bez" ] || blad "$(basename "$plik"): jobs without timeout-minutes: $bez"
done
# The release, read top to bottom: the quick checks first, Bramor.exe built once, the same file run on Windows,
# then signed and published; one run per tag, and a tag runs the suite and the Windows job once.
w=$zrodla/.github/workflows/wydanie.yml
[ "$(grep -cE 'run: scripts/(wydaj|zbuduj|zestaw)( |$)|run: scripts/wydaj-ci zbuduj$' "$w")" = 1 ] ||
    blad "the release workflow does not build Bramor.exe exactly once (scripts/wydaj-ci zbuduj)"
for krok in 'run: scripts/wydaj-ci sprawdz$' 'run: scripts/wydaj-ci podpisz$' 'run: scripts/opublikuj$' \
    '-Wydanie wydanie\\Bramor.exe -Strona ' 'group: wydanie-\$\{\{ github.ref \}\}' 'attest-build-provenance@'; do
    grep -qE -- "$krok" "$w" || blad "the release workflow has no $krok"
done
[ "$(grep -c '^    needs: sprawdz$' "$w")" = 2 ] || blad "the build and the suite do not wait for the quick checks"
for plik in testy windows; do
    grep -qE "^    branches: \['\*\*'\]" "$zrodla/.github/workflows/$plik.yml" || blad "$plik.yml runs on tags as well"
done
echo "$(ls "$zrodla"/.github/workflows/*.yml | wc -l) workflows valid; each of their steps is a project script"
