#!/usr/bin/env bash
# scripts/wydaj as a maintainer runs it, in a fresh checkout of these sources (the working tree as it is, committed
# in a repository of its own): a working tree with a change and a
# tag that is not the version are refused, each with one sentence and nothing built; a release without a
# certificate says so in one line, and its Bramor.exe has the very bytes of the suite's build (the same sources
# give the same bytes, in another folder and without the tests); with the throwaway certificate of the
# signing test the file is signed and verifies; in both, SHA256SUMS matches the file.
# Usage: wydanie.sh SOURCES FOLDER STRONA EXE
set -euo pipefail
zrodla=$1 k=$2 strona=$3 exe=$4
blad() {
    echo "FAILED: $*"
    exit 1
}
rm -rf "$k"
mkdir -p "$k"
mkdir "$k/klon"
tar -C "$zrodla" --exclude=./build --exclude=./.git -cf - . | tar -C "$k/klon" -xf -
cd "$k/klon"
git init -q
git add -A
git -c user.name=Bramor -c user.email=testy@bramor.invalid commit -qm "the sources under test"
wersja=$(sed -n 's/^project(Bramor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

odmowa() { # what to do to the tree, the sentence expected
    local wynik
    if wynik=$(scripts/wydaj "$strona" 2>&1); then blad "released: $1"; fi
    [ "$(printf '%s\n' "$wynik" | wc -l)" = 1 ] || blad "more than one line for $1: $wynik"
    printf '%s\n' "$wynik" | grep -q "^Refused: $2" || blad "$1: $wynik"
    [ ! -e build ] || blad "$1: something was built"
    echo "$1: $wynik"
}
echo "# a change" >>README.md
odmowa "a changed README.md" "the working tree has uncommitted changes"
git checkout -q README.md
touch nowy-plik
odmowa "a new file" "the working tree has uncommitted changes"
rm nowy-plik
git tag v0.0.1
odmowa "the tag v0.0.1" "the tag v0.0.1 on HEAD does not match the version $wersja in CMakeLists.txt"
git tag -d v0.0.1 >/dev/null

git tag "v$wersja"
scripts/wydaj "$strona" >"$k/bez-podpisu.txt" 2>&1 || { cat "$k/bez-podpisu.txt"; blad "the release without a certificate"; }
[ "$(grep -c "^Unsigned: " "$k/bez-podpisu.txt")" = 1 ] || blad "no line saying the release is unsigned"
[ "$(ls build/wydanie)" = "$(printf 'Bramor.exe\nSHA256SUMS')" ] || blad "the release folder holds $(ls build/wydanie)"
(cd build/wydanie && sha256sum --quiet -c SHA256SUMS) || blad "SHA256SUMS does not match the unsigned file"
cmp build/wydanie/Bramor.exe "$exe" || blad "the release's Bramor.exe is not the suite's own bytes"
echo "Bramor.exe built twice, by the suite and by the release: the same $(stat -c %s "$exe") bytes"

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Bramor test" -addext extendedKeyUsage=codeSigning \
    -keyout "$k/klucz.pem" -out "$k/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$k/klucz.pem" -in "$k/cert.pem" -out "$k/podpis.pfx" -passout pass:tajne-haslo
BRAMOR_PODPIS="$k/podpis.pfx" BRAMOR_PODPIS_HASLO=tajne-haslo scripts/wydaj "$strona" >"$k/podpisane.txt" 2>&1 ||
    { cat "$k/podpisane.txt"; blad "the signed release"; }
grep -q "^Unsigned: " "$k/podpisane.txt" && blad "a signed release said it was unsigned"
(cd build/wydanie && sha256sum --quiet -c SHA256SUMS) || blad "SHA256SUMS does not match the signed file"
osslsigncode verify -CAfile "$k/cert.pem" -in build/wydanie/Bramor.exe >"$k/weryfikacja.txt" 2>&1 ||
    { cat "$k/weryfikacja.txt"; blad "the signed release does not verify"; }
cmp -s build/wydanie/Bramor.exe "$exe" && blad "the signed release is the unsigned file"
cat "$k/podpisane.txt"
rm -rf "$k"
