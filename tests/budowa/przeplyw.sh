#!/bin/sh
# The workflows (.github/workflows/: the suite, the kit on Windows, the release) cannot run here: each is checked
# against GitHub's workflow schema by a validator from the npm registry (a copy with a misspelt key must fail
# it, so that the check is known to bite), and their steps are the project's own scripts, so that what runs
# there is what runs here.
# Usage: przeplyw.sh SOURCES FOLDER
set -eu
zrodla=$1 k=$2
mkdir -p "$k"
[ -x "$k/node_modules/.bin/action-validator" ] ||
    npm install --prefix "$k" --no-audit --no-fund --silent @action-validator/cli@0.6.0 @action-validator/core@0.6.0
walidator=$k/node_modules/.bin/action-validator
for plik in "$zrodla"/.github/workflows/*.yml; do
    "$walidator" "$plik" || { echo "FAILED: $plik does not validate"; exit 1; }
    sed 's/runs-on:/runs-onn:/' "$plik" >"$k/zly.yml"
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
grep -q "run: scripts/wydaj-ci$" "$zrodla/.github/workflows/wydanie.yml" || { echo "FAILED: the release is not built by scripts/wydaj-ci"; exit 1; }
echo "$(ls "$zrodla"/.github/workflows/*.yml | wc -l) workflows valid; each of their steps is a project script"
