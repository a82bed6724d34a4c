#!/bin/sh
# Signing with a throwaway certificate: the signed file verifies against it, still carries its resources and
# still runs (the resource and a few end-to-end tests, run again on the signed copy); a wrong password or a
# missing .pfx stops with a message and leaves no Bramor.exe behind.
# Usage: podpis.sh SOURCES EXE FOLDER STRONA EMULATOR TESTS-EXE E2E-EXE
set -eu
zrodla=$1 exe=$2 k=$3 strona=$4 wine=$5 testy=$6 e2e=$7
. "$zrodla/scripts/wine.sh"
wine=$5
# The shared prefix's server, which the runs below start, ends with this script, Ctrl-C included.
trap zakonczWine EXIT
trap 'exit 130' INT TERM
rm -rf "$k"
mkdir -p "$k/dobry" "$k/zle-haslo" "$k/brak-pliku"
. "$zrodla/tests/budowa/certyfikat.sh"
certyfikat "$k"
blad() { echo "FAILED: $*"; exit 1; }

cp "$exe" "$k/dobry/Bramor.exe"
BRAMOR_PODPIS="$k/podpis.pfx" BRAMOR_PODPIS_HASLO=tajne-haslo "$zrodla/scripts/podpisz" "$k/dobry/Bramor.exe" "$strona"
osslsigncode verify -CAfile "$k/cert.pem" -in "$k/dobry/Bramor.exe" >"$k/weryfikacja.txt" 2>&1 ||
    { cat "$k/weryfikacja.txt"; blad "the signed file does not verify"; }
grep -q "Message digest algorithm *: SHA256" "$k/weryfikacja.txt" || blad "not signed with SHA-256"
# The product name and the site's address, as the signature's authenticated attributes hold them.
grep -q "Text description: Bramor$" "$k/weryfikacja.txt" || blad "the product name is not in the signature"
grep -q "URL description: $strona$" "$k/weryfikacja.txt" || blad "the site's address is not in the signature"
cmp -s "$exe" "$k/dobry/Bramor.exe" && blad "the file did not change"

# The signed copy under the same tests as the built one.
badany=Z:$(echo "$k/dobry/Bramor.exe" | tr / '\\')
BRAMOR_BADANY=$badany "$wine" "$testy" --gtest_filter='Zasoby.*' --gtest_brief=1 || blad "resources of the signed file"
BRAMOR_BADANY=$badany "$wine" "$e2e" --gtest_filter='Instalacja.FirstStart*:Gra.EdgeGets*' --gtest_brief=1 ||
    blad "the signed file does not run as it should"

for przypadek in zle-haslo brak-pliku; do
    cp "$exe" "$k/$przypadek/Bramor.exe"
    pfx=$k/podpis.pfx
    [ "$przypadek" = brak-pliku ] && pfx=$k/nie-ma.pfx
    if BRAMOR_PODPIS=$pfx BRAMOR_PODPIS_HASLO=zle "$zrodla/scripts/podpisz" "$k/$przypadek/Bramor.exe" "$strona" \
        2>"$k/$przypadek/komunikat.txt"; then
        blad "$przypadek: signing did not fail"
    fi
    grep -q "^Signing failed: .*No Bramor.exe was left" "$k/$przypadek/komunikat.txt" || blad "$przypadek: no clear message"
    [ "$(ls "$k/$przypadek")" = komunikat.txt ] || blad "$przypadek: left $(ls "$k/$przypadek")"
    echo "$przypadek: $(cat "$k/$przypadek/komunikat.txt")"
done
echo "Signed: $(stat -c %s "$k/dobry/Bramor.exe") bytes (unsigned $(stat -c %s "$exe")); verifies, runs; bad inputs refused"
