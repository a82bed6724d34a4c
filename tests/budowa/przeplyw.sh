#!/bin/sh
# The workflow for Windows (.github/workflows/) cannot run here: it is checked against GitHub's workflow schema
# by a validator from the npm registry (a copy of the workflow with a misspelt key must fail it, so that the
# check is known to bite), and its steps are the kit's own commands, so that what runs there is what runs here.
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
w=$zrodla/.github/workflows/windows.yml
grep -q "run: scripts/zestaw$" "$w" || { echo "FAILED: the kit is not built by scripts/zestaw"; exit 1; }
grep -q 'run: Bramor-testy\\uruchom.cmd ' "$w" || { echo "FAILED: the kit is not run by its own runner"; exit 1; }
echo "$(ls "$zrodla"/.github/workflows/*.yml | wc -l) workflow(s) valid; the steps are the kit's own commands"
