#!/bin/sh
# What a release is made of (scripts/kroki/sbom, over the suite's Bramor.exe): the SBOM passes the CycloneDX
# library's own strict validator, names Bramor at its version and commit and each package that built it or is
# linked into it with the version dpkg has; a copy with a bad field fails the validator, so that the check is
# known to bite; the licence notices carry the mingw-w64 runtime's ZPL-2.1 text.
# Usage: sbom.sh SOURCES FOLDER EXE
set -eu
zrodla=$1 k=$2 exe=$3
. "$zrodla/tests/pomoc/powloka.sh"
mkdir -p "$k/wydanie"
[ -d "$k/node_modules/@cyclonedx/cyclonedx-library" ] ||
    npmZainstaluj "$k" @cyclonedx/cyclonedx-library@10.3.0 ajv@8 ajv-formats@3 ajv-formats-draft2019@1
cp "$zrodla/tests/budowa/sbom.mjs" "$k/"
cp "$exe" "$k/wydanie/Bramor.exe"
"$zrodla/scripts/kroki/sbom" "$k/wydanie" 0123456789abcdef0123456789abcdef01234567
node "$k/sbom.mjs" "$k/wydanie/bramor.cdx.json" || blad "the SBOM does not validate"
sed 's/"specVersion": "1.5"/"specVersion": "1.5", "nieznane": 1/' "$k/wydanie/bramor.cdx.json" >"$k/zly.json"
nieprzechodzi "the validator let a bad SBOM through" node "$k/sbom.mjs" "$k/zly.json"
python3 - "$k/wydanie/bramor.cdx.json" "$("$zrodla/scripts/kroki/wersja")" <<'PY' || blad "the SBOM's contents"
import json, subprocess, sys
d = json.load(open(sys.argv[1]))
c = d["metadata"]["component"]
assert (c["name"], c["version"]) == ("Bramor", sys.argv[2]), c
assert {"name": "git:commit", "value": "0123456789abcdef0123456789abcdef01234567"} in c["properties"]
zakres = {s["name"]: s for s in d["components"]}
# What builds Bramor.exe (cmake/mingw-w64.cmake's compilers and linker, CMakePresets.json's CMake and Ninja) and
# what of it is linked in: every one named, and nothing else.
budowa = [("mingw-w64-x86-64-dev", "required"), ("gcc-mingw-w64-x86-64-posix", "required"),
          ("g++-mingw-w64-x86-64-posix", "required"), ("binutils-mingw-w64-x86-64", "excluded"),
          ("cmake", "excluded"), ("ninja-build", "excluded")]
assert sorted(zakres) == sorted(n for n, _ in budowa), sorted(zakres)
for nazwa, z in budowa:
    wersja = subprocess.run(["dpkg-query", "-W", "-f=${Version}", nazwa], capture_output=True, text=True).stdout
    assert zakres[nazwa]["scope"] == z and zakres[nazwa]["version"] == wersja, (nazwa, zakres[nazwa], wersja)
    assert zakres[nazwa]["licenses"], nazwa
assert {"license": {"name": "ZPL-2.1"}} in zakres["mingw-w64-x86-64-dev"]["licenses"]
PY
grep -q "^License: ZPL-2.1" "$k/wydanie/LICENCJE.txt" &&
    grep -q "Redistributions in source code must retain the accompanying" "$k/wydanie/LICENCJE.txt" ||
    blad "the notices do not carry the mingw-w64 runtime's ZPL-2.1"
grep -q "^GCC RUNTIME LIBRARY EXCEPTION" "$k/wydanie/LICENCJE.txt" || blad "the notices lack the GCC runtime's exception"
echo "SBOM valid (CycloneDX $(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["specVersion"])' \
    "$k/wydanie/bramor.cdx.json")), $(grep -c '"purl"' "$k/wydanie/bramor.cdx.json") packages; notices carried"
