#!/bin/sh
# Signing with a throwaway certificate: the signed file verifies against it, still carries its resources and
# still runs (the resource and a few end-to-end tests, run again on the signed copy); a wrong password or a
# missing .pfx stops with a message and leaves no Bramor.exe behind; and the same with a key on a token.
# Usage: podpis.sh SOURCES EXE FOLDER STRONA EMULATOR TESTS-EXE E2E-EXE
set -eu
zrodla=$1 exe=$2 k=$3 strona=$4 wine=$5 testy=$6 e2e=$7
. "$zrodla/scripts/czesci/wine.sh"
wine=$5
. "$zrodla/tests/pomoc/powloka.sh"
# The shared prefix's server, which the runs below start, ends with this script, Ctrl-C included.
sprzataj zakonczWine
rm -rf "$k"
mkdir -p "$k/dobry" "$k/zle-haslo" "$k/brak-pliku"
. "$zrodla/tests/budowa/certyfikat.sh"
certyfikat "$k"

cp "$exe" "$k/dobry/Bramor.exe"
BRAMOR_PODPIS="$k/podpis.pfx" BRAMOR_PODPIS_HASLO=tajne-haslo "$zrodla/scripts/kroki/podpisz" "$k/dobry/Bramor.exe" "$strona"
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
    if BRAMOR_PODPIS=$pfx BRAMOR_PODPIS_HASLO=zle "$zrodla/scripts/kroki/podpisz" "$k/$przypadek/Bramor.exe" "$strona" \
        2>"$k/$przypadek/komunikat.txt"; then
        blad "$przypadek: signing did not fail"
    fi
    grep -q "^Signing failed: .*No Bramor.exe was left" "$k/$przypadek/komunikat.txt" || blad "$przypadek: no clear message"
    [ "$(ls "$k/$przypadek")" = komunikat.txt ] || blad "$przypadek: left $(ls "$k/$przypadek")"
    echo "$przypadek: $(cat "$k/$przypadek/komunikat.txt")"
done

# The key on a token (SoftHSM2 standing in for a USB token or a cloud HSM): made inside it, never extractable,
# with a leaf of a throwaway chain as its certificate. The signed file verifies against the root alone; a wrong
# PIN, or a certificate that is not the key's, is refused in one sentence and leaves no file.
t=$k/token
mkdir -p "$t"
token "$t"
uri=$tokenUri
lancuch "$t" "$t/token.pub.pem" lancuch
openssl genpkey -algorithm RSA -out "$t/obcy.key" 2>/dev/null
openssl pkey -in "$t/obcy.key" -pubout -out "$t/obcy.pub.pem"
lancuch "$t" "$t/obcy.pub.pem" obcy
naTokenie() { # PIN CHAIN FILE
    env BRAMOR_PODPIS_MODUL="$softhsm2Modul" BRAMOR_PODPIS_KLUCZ="$uri" BRAMOR_PODPIS_CERT="$2" BRAMOR_PODPIS_PIN="$1" \
        "$zrodla/scripts/kroki/podpisz" "$3" "$strona"
}
cp "$exe" "$t/Bramor.exe"
naTokenie 1234 "$t/lancuch.pem" "$t/Bramor.exe" || blad "signing with the key on the token"
osslsigncode verify -CAfile "$t/root.pem" -in "$t/Bramor.exe" >"$t/weryfikacja.txt" 2>&1 ||
    { cat "$t/weryfikacja.txt"; blad "the file signed on the token does not verify against the root alone"; }
grep -q "Subject: /CN=Bramor test intermediate" "$t/weryfikacja.txt" || blad "the intermediate is not in the signature"
echo "signed with a key that never left its token; verifies against the root alone"
for przypadek in "9999 lancuch the token refused the PIN." \
    "1234 obcy the certificate in BRAMOR_PODPIS_CERT is not the certificate of the key BRAMOR_PODPIS_KLUCZ names."; do
    pin=${przypadek%% *} reszta=${przypadek#* }
    lan=${reszta%% *} zdanie=${reszta#* }
    cp "$exe" "$t/zly.exe"
    if naTokenie "$pin" "$t/$lan.pem" "$t/zly.exe" 2>"$t/komunikat.txt"; then blad "$lan, PIN $pin: signing did not fail"; fi
    [ "$(cat "$t/komunikat.txt")" = "Signing failed: $zdanie No Bramor.exe was left in $t." ] ||
        blad "$lan, PIN $pin: $(cat "$t/komunikat.txt")"
    [ ! -e "$t/zly.exe" ] && [ ! -e "$t/zly.exe.podpisany" ] || blad "$lan, PIN $pin: a file was left"
    echo "$(cat "$t/komunikat.txt")"
done
echo "Signed: $(stat -c %s "$k/dobry/Bramor.exe") bytes (unsigned $(stat -c %s "$exe")); verifies, runs; bad inputs refused"
