#!/bin/sh
# The workflows (.github/workflows/: the suite, the kit on Windows, the release) cannot run here: each is checked
# by GitHub's own parser from the npm registry (@actions/workflow-parser, tests/budowa/przeplyw.mjs), a copy with
# a misspelt key and one whose job needs a job that is not there must fail it, so that the check is known to
# bite; their steps are the project's own scripts, so that what runs there is what runs here, every job has a
# time limit, and the release keeps its order.
# Usage: przeplyw.sh SOURCES FOLDER
set -eu
zrodla=$1 k=$2
. "$zrodla/tests/pomoc/powloka.sh"
mkdir -p "$k"
[ -d "$k/node_modules/@actions/workflow-parser" ] ||
    npmZainstaluj "$k" @actions/workflow-parser@0.3.61
# From the folder that holds the parser, which an ES module finds only beside itself.
cp "$zrodla/tests/budowa/przeplyw.mjs" "$zrodla/tests/budowa/json.mjs" "$k/"
parser() { node --no-warnings --experimental-loader "$k/json.mjs" "$k/przeplyw.mjs" "$@"; }
for plik in "$zrodla"/.github/workflows/*.yml; do
    parser "$plik" || blad "$plik does not validate"
    sed 's/runs-on:/runs-onn:/' "$plik" >"$k/zly.yml"
    nieprzechodzi "the parser let a misspelt key through ($(basename "$plik"))" parser "$k/zly.yml"
done
sed 's/^    needs: sprawdz$/    needs: nie-ma/' "$zrodla/.github/workflows/wydanie.yml" >"$k/zly.yml"
nieprzechodzi "the parser let a job that needs no job through" parser "$k/zly.yml"
# Every action is pinned to a full commit SHA, with the release it names in a comment: a tag can be moved to
# other code. A copy with one tag in place of its SHA must be refused.
niePrzypiete() { grep -nE '^\s*(- )?uses:' "$@" | grep -vE 'uses: (\./[^ ]+|[a-z0-9-]+/[a-z0-9-]+@[0-9a-f]{40} # v[0-9]+\.[0-9]+\.[0-9]+)$' || true; }
bez=$(niePrzypiete "$zrodla"/.github/workflows/*.yml)
[ -z "$bez" ] || blad "actions not pinned to a full commit SHA with its version: $bez"
sed 's/actions\/checkout@[0-9a-f]\{40\} # v5.1.0/actions\/checkout@v5/' "$zrodla/.github/workflows/wydanie.yml" >"$k/zly.yml"
[ -n "$(niePrzypiete "$k/zly.yml")" ] || blad "the pin check let actions/checkout@v5 through"
# Every step that runs something runs one of the project's own scripts, which a maintainer can run locally:
# nothing is written inline.
for plik in "$zrodla"/.github/workflows/*.yml; do
    inne=$(grep -E '^\s*run:' "$plik" | grep -vE 'run: (scripts/(kroki/)?[a-z-]+|cmd\.exe /c Bramor-testy\\uruchom\.cmd)( |$)' || true)
    [ -z "$inne" ] || blad "$(basename "$plik") runs what is not a project script: $inne"
done
grep -q "run: scripts/testuj$" "$zrodla/.github/workflows/testy.yml" || blad "the suite is not run by scripts/testuj"
grep -q "run: scripts/zestaw$" "$zrodla/.github/workflows/windows.yml" || blad "the kit is not built by scripts/zestaw"
# Every job that runs steps has its own time limit (a called workflow's jobs have theirs there).
for plik in "$zrodla"/.github/workflows/*.yml; do
    bez=$(awk '/^jobs:/ { j = 1; next } j && /^  [a-z-]+:/ { if (n && !t) print n; n = $1; t = 0 }
               j && /^    (timeout-minutes|uses):/ { t = 1 } END { if (n && !t) print n }' "$plik")
    [ -z "$bez" ] || blad "$(basename "$plik"): jobs without timeout-minutes: $bez"
done
# The release, read top to bottom: the quick checks first, Bramor.exe built once, the same file run on Windows,
# then signed and published; one run per tag, and a tag runs the suite and the Windows job once.
w=$zrodla/.github/workflows/wydanie.yml
[ "$(grep -cE 'run: scripts/(wydaj|zbuduj|zestaw)( |$)|run: scripts/kroki/wydaj-ci zbuduj$' "$w")" = 1 ] ||
    blad "the release workflow does not build Bramor.exe exactly once (scripts/kroki/wydaj-ci zbuduj)"
for krok in 'run: scripts/kroki/wydaj-ci sprawdz$' 'run: scripts/kroki/wydaj-ci podpisz$' 'run: scripts/kroki/opublikuj$' \
    '-Wydanie wydanie\\Bramor.exe -Strona ' 'group: wydanie-\$\{\{ github.ref \}\}' 'attest-build-provenance@'; do
    grep -qE -- "$krok" "$w" || blad "the release workflow has no $krok"
done
[ "$(grep -c '^    needs: sprawdz$' "$w")" = 2 ] || blad "the build and the suite do not wait for the quick checks"
for plik in testy windows; do
    grep -qE "^    branches: \['\*\*'\]" "$zrodla/.github/workflows/$plik.yml" || blad "$plik.yml runs on tags as well"
done
echo "$(ls "$zrodla"/.github/workflows/*.yml | wc -l) workflows valid; each of their steps is a project script"
