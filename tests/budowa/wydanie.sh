#!/usr/bin/env bash
# The release scripts as the hosting service's container runs them: as root, over a fresh checkout of these
# sources (the working tree as it is, committed in a repository of its own) that an ordinary user owns.
# - Each refusal is one sentence, before anything is built: a folder that is no checkout (in git's own words),
#   a changed or new file, a tag that is not the version, a bad address, no certificate and no unsigned choice,
#   a certificate without a timestamp server; and the release workflow's quick checks (scripts/kroki/wydaj-ci sprawdz).
# - Built once, unsigned on purpose: the very bytes of the suite's build (the same sources give the same bytes,
#   in another folder and without the tests), with SHA256SUMS.
# - That file signed as the workflow signs it (the certificate as a Base64 secret), timestamped by an RFC 3161
#   authority on the loopback address: it verifies with its timestamp, its signature taken off gives back the
#   tested bytes, SHA256SUMS covers the signed file; a signing that changed the file is refused.
# - Publishing with a stand-in for gh: a new release is made a draft first, a draft left by a failed run is
#   finished, a published one is left alone.
# Usage: wydanie.sh SOURCES FOLDER STRONA EXE
set -euo pipefail
# The suite reads nothing from a keyboard: typed in a terminal, the refusals that a terminal would turn into a
# PIN's prompt would wait for it. So the test runs in a session of its own, without a controlling terminal
# (the prompts it means to see it makes on a terminal of its own, with script); a Ctrl-C or CTest's end of it
# reaches that session's whole process group.
if [ -z "${BRAMOR_BEZ_TERMINALA:-}" ] && { : </dev/tty; } 2>/dev/null; then
    BRAMOR_BEZ_TERMINALA=tak setsid bash "$0" "$@" </dev/null &
    sesja=$!
    trap 'kill -TERM -- -$sesja 2>/dev/null; wait $sesja; exit 130' INT TERM
    wait $sesja
    exit
fi
# Run as an ordinary user (scripts/testuj runs the suite so), it runs itself again as root of a user namespace
# of its own, where it can hand the checkout to another user: newuidmap (Debian's uidmap) maps the user's
# subordinate IDs there. Where no such namespace can be made (a container's seccomp profile may refuse one),
# the checkout stays this user's own, and it says so.
if [ "$(id -u)" != 0 ]; then
    if unshare --map-auto --map-root-user true 2>/dev/null; then
        exec unshare --map-auto --map-root-user bash "$0" "$@"
    fi
    echo "no user namespace here: the checkout another user owns is not rehearsed"
fi
zrodla=$1 k=$2 strona=$3 exe=$4
source "$zrodla/tests/pomoc/powloka.sh"
source "$zrodla/tests/budowa/certyfikat.sh"
rm -rf "$k"
mkdir -p "$k/klon" "$k/bin"
# git looks no further up than this folder: the sources' own repository lies above it.
export GIT_CEILING_DIRECTORIES=$k
# The time-stamping authority started below ends with this script, however it ends.
tsa=
# What is left for a look after a failure goes back to this user, whom a namespace's 1001 is not.
sprzataj '[ -z "$tsa" ] || kill "$tsa" 2>/dev/null || true; [ ! -e "$k" ] || chown -R 0:0 "$k" || true'
tar -C "$zrodla" --exclude=./build --exclude=./.git -cf - . | tar -C "$k/klon" --no-same-owner -xf -

odmowa() { # what was done, the sentence expected; then the command
    local opis=$1 zdanie=$2 wynik
    shift 2
    if wynik=$("$@" 2>&1); then blad "not refused: $opis"; fi
    # One sentence, the last line; before it at most what a long step says it is doing.
    [ "$(printf '%s\n' "$wynik" | grep -c "^Refused: ")" = 1 ] &&
        [ "$(printf '%s\n' "$wynik" | grep -vc -e "^Refused: " -e "^Building [0-9a-f]\{40\} again here")" = 0 ] ||
        blad "more than one line for $opis: $wynik"
    printf '%s\n' "$wynik" | tail -n 1 | grep -q "^Refused: $zdanie" || blad "$opis: $wynik"
    [ -n "${zbudowane:-}" ] || [ ! -e build ] || blad "$opis: something was built"
    echo "$opis: $wynik"
}
cd "$k/klon"
odmowa "no checkout" "a release is made from a git checkout; git says: fatal: not a git repository" \
    scripts/wydaj "$strona"
git init -q
git add -A
git -c user.name=Bramor -c user.email=testy@bramor.invalid commit -qm "the sources under test"
# The hosting service's checkout belongs to its runner's user; its container runs as root.
if [ "$(id -u)" = 0 ]; then
    chown -R 1001:1001 .
    git_sam=$(git status 2>&1 || true)
    case $git_sam in *"dubious ownership"*) echo "git alone refuses this checkout: $(head -n 1 <<<"$git_sam")" ;;
    *) blad "git alone did not refuse a checkout another user owns: $git_sam" ;; esac
fi
wersja=$(scripts/kroki/wersja)
# git as the release scripts run it, trusting the checkout they run from.
git_mowi() { (source scripts/czesci/odmowy.sh && zaufajRepozytorium && git "$@"); }

echo "# a change" >>README.md
odmowa "a changed README.md" "the working tree has uncommitted changes" scripts/wydaj "$strona"
git_mowi checkout -q README.md
touch nowy-plik
odmowa "a new file" "the working tree has uncommitted changes" scripts/wydaj "$strona"
rm nowy-plik
git_mowi tag v0.0.1
odmowa "the tag v0.0.1" "the tag v0.0.1 on HEAD does not match the version $wersja in CMakeLists.txt" \
    scripts/wydaj "$strona"
git_mowi tag -d v0.0.1 >/dev/null
git_mowi tag "v$wersja"
odmowa "no key" "no key was given" scripts/wydaj "$strona"
odmowa "a certificate without a timestamp" "a signed release needs BRAMOR_PODPIS_CZAS" \
    env BRAMOR_PODPIS=/nie/ma.pfx scripts/wydaj "$strona"
odmowa "an address with a slash" "BRAMOR_STRONA must be the https address of the site's root" \
    env BRAMOR_BEZ_PODPISU=tak scripts/wydaj "$strona/"

# The release workflow's quick checks, with the secrets as they come.
certyfikat "$k"
pfx=$(base64 -w0 "$k/podpis.pfx")
sprawdz() { env -u BRAMOR_PODPIS -u BRAMOR_BEZ_PODPISU GITHUB_REF_NAME="v$wersja" BRAMOR_STRONA="$strona" "$@" \
    scripts/kroki/wydaj-ci sprawdz; }
odmowa "no address variable" "the repository variable BRAMOR_STRONA is not set" sprawdz BRAMOR_STRONA=
odmowa "a bad address variable" "the repository variable BRAMOR_STRONA must be the https address" \
    sprawdz BRAMOR_STRONA=http://gra.example.pl BRAMOR_BEZ_PODPISU=tak
odmowa "no secrets" "no key was given" sprawdz
odmowa "a secret that is not Base64" "the secret BRAMOR_PODPIS_PFX is not valid Base64" \
    sprawdz BRAMOR_PODPIS_PFX='nie*base64' BRAMOR_PODPIS_HASLO=x BRAMOR_PODPIS_CZAS=http://127.0.0.1:9
odmowa "secrets without a timestamp server" "a signed release needs BRAMOR_PODPIS_CZAS" \
    sprawdz BRAMOR_PODPIS_PFX="$pfx" BRAMOR_PODPIS_HASLO=tajne-haslo
odmowa "another tag" "the tag v0.0.1 is not v$wersja" sprawdz GITHUB_REF_NAME=v0.0.1 BRAMOR_BEZ_PODPISU=tak
# A private CA's .pfx (the throwaway certificate is its own root): its probe signature verifies only against
# its root, given as the repository variable holds it; without it, the checks stop before any suite runs.
odmowa "a private CA's .pfx without its root" "the signing key's probe signature does not verify: the signing certificate's chain does not lead to a root in /etc/ssl/certs/ca-certificates.crt" \
    sprawdz BRAMOR_PODPIS_PFX="$pfx" BRAMOR_PODPIS_HASLO=tajne-haslo BRAMOR_PODPIS_CZAS=http://127.0.0.1:9
sprawdz BRAMOR_PODPIS_PFX="$pfx" BRAMOR_PODPIS_HASLO=tajne-haslo BRAMOR_PODPIS_CZAS=http://127.0.0.1:9 \
    BRAMOR_PODPIS_KORZEN_PEM="$(cat "$k/cert.pem")" |
    grep -qx "Release v$wersja for $strona: signed." || blad "the quick checks refused a release with all it needs"
# One way to sign, of three: any two together are refused, before anything is built.
klucz=(BRAMOR_PODPIS_PFX="$pfx" BRAMOR_PODPIS_HASLO=tajne-haslo BRAMOR_PODPIS_CZAS=http://127.0.0.1:9)
odmowa "a key and BRAMOR_BEZ_PODPISU" "choose one way to sign: a .pfx (BRAMOR_PODPIS) and BRAMOR_BEZ_PODPISU=tak are set together" \
    sprawdz "${klucz[@]}" BRAMOR_BEZ_PODPISU=tak
odmowa "a key and BRAMOR_PODPIS_LOKALNIE" "choose one way to sign: a .pfx (BRAMOR_PODPIS) and BRAMOR_PODPIS_LOKALNIE=tak are set together" \
    sprawdz "${klucz[@]}" BRAMOR_PODPIS_LOKALNIE=tak
odmowa "BRAMOR_PODPIS_LOKALNIE and BRAMOR_BEZ_PODPISU" "choose one way to sign: BRAMOR_PODPIS_LOKALNIE=tak and BRAMOR_BEZ_PODPISU=tak are set together" \
    sprawdz BRAMOR_PODPIS_LOKALNIE=tak BRAMOR_BEZ_PODPISU=tak
odmowa "all three" "choose one way to sign: a .pfx (BRAMOR_PODPIS) and BRAMOR_PODPIS_LOKALNIE=tak and BRAMOR_BEZ_PODPISU=tak" \
    sprawdz "${klucz[@]}" BRAMOR_PODPIS_LOKALNIE=tak BRAMOR_BEZ_PODPISU=tak
odmowa "a local release with a key and BRAMOR_PODPIS_LOKALNIE" "choose one way to sign: a .pfx (BRAMOR_PODPIS) and BRAMOR_PODPIS_LOKALNIE=tak" \
    env BRAMOR_PODPIS="$k/podpis.pfx" BRAMOR_PODPIS_HASLO=tajne-haslo BRAMOR_PODPIS_LOKALNIE=tak scripts/wydaj "$strona"
# The signing material, as the repository's settings may hold it: each refusal one sentence, before anything
# is built. A missing secret comes as an empty one.
czasNa=BRAMOR_PODPIS_CZAS=http://127.0.0.1:9
odmowa "an empty password" "BRAMOR_PODPIS_HASLO, the .pfx's password, is not set or is empty." \
    sprawdz BRAMOR_PODPIS_PFX="$pfx" BRAMOR_PODPIS_HASLO= "$czasNa"
odmowa "a wrong password" "the .pfx does not open with BRAMOR_PODPIS_HASLO" \
    sprawdz BRAMOR_PODPIS_PFX="$pfx" BRAMOR_PODPIS_HASLO=zle "$czasNa"
# A key on a token the job reaches, as a cloud HSM's is, with its chain as the variable holds it.
mkdir -p "$k/token"
token "$k/token"
lancuch "$k/token" "$k/token/token.pub.pem" dobry
lancuch "$k/token" "$k/token/token.pub.pem" wygasly -1
lancuch "$k/token" "$k/token/token.pub.pem" konczacy 20
lancuch "$k/token" "$k/token/token.pub.pem" serwerowy 60 serverAuth
openssl genpkey -algorithm RSA -out "$k/token/obcy.key" 2>/dev/null
openssl pkey -in "$k/token/obcy.key" -pubout -out "$k/token/obcy.pub.pem"
lancuch "$k/token" "$k/token/obcy.pub.pem" obcy
naTokenie() { # CHAIN COMMAND...: the command with the key on the token and that chain, as the settings hold them
    local l=$1
    shift
    (
        export BRAMOR_PODPIS_MODUL="$softhsm2Modul" BRAMOR_PODPIS_KLUCZ="$tokenUri" \
            BRAMOR_PODPIS_CERT_PEM="$(cat "$k/token/$l.pem")" BRAMOR_PODPIS_PIN=1234 \
            BRAMOR_PODPIS_KORZEN_PEM="$(cat "$k/token/root.pem")"
        "$@"
    )
}
odmowa "no PIN" "the token's PIN is not given" naTokenie dobry sprawdz BRAMOR_PODPIS_PIN= "$czasNa"
odmowa "a wrong PIN" "the signing key cannot sign: the token refused the PIN." \
    naTokenie dobry sprawdz BRAMOR_PODPIS_PIN=4321 "$czasNa"
odmowa "a module that does not load" "the signing key cannot sign: the PKCS#11 module .* does not load." \
    naTokenie dobry sprawdz BRAMOR_PODPIS_MODUL="$k/token/dobry.pem" "$czasNa"
odmowa "a certificate that is not the key's" "the signing key cannot sign: the certificate in BRAMOR_PODPIS_CERT is not" \
    naTokenie obcy sprawdz "$czasNa"
odmowa "an expired certificate" "the signing certificate expired on " naTokenie wygasly sprawdz "$czasNa"
odmowa "a certificate ending within 30 days" "the signing certificate ends on .*, within 30 days" \
    naTokenie konczacy sprawdz "$czasNa"
odmowa "a certificate not for code signing" "the signing certificate is not for code signing" \
    naTokenie serwerowy sprawdz "$czasNa"
naTokenie dobry sprawdz "$czasNa" | grep -qx "Release v$wersja for $strona: signed." ||
    blad "the quick checks refused a key on a token with all it needs"

# Built once, unsigned on purpose, whatever the build folder was configured with before.
cmake --preset release -DCMAKE_CXX_FLAGS=-fno-inline >/dev/null
BRAMOR_BEZ_PODPISU=tak scripts/wydaj "$strona" >"$k/bez-podpisu.txt" 2>&1 ||
    { cat "$k/bez-podpisu.txt"; blad "the release meant to be unsigned"; }
[ "$(grep -c "^Unsigned: " "$k/bez-podpisu.txt")" = 1 ] || blad "no line saying the release is unsigned"
grep -q "^Unsigned, on purpose" build/opis-wydania.md || blad "the release's text does not say it is unsigned"
[ "$(ls build/wydanie | sort | paste -sd ' ')" = "Bramor.exe LICENCJE.txt SHA256SUMS bramor.cdx.json" ] ||
    blad "the release folder holds $(ls build/wydanie)"
[ "$(cut -d' ' -f3 build/wydanie/SHA256SUMS | sort | paste -sd ' ')" = "Bramor.exe LICENCJE.txt bramor.cdx.json" ] ||
    blad "SHA256SUMS does not cover the file, its SBOM and its notices"
(cd build/wydanie && sha256sum --quiet -c SHA256SUMS) || blad "SHA256SUMS does not match the unsigned file"
grep -q "\"value\": \"$(git_mowi rev-parse HEAD)\"" build/wydanie/bramor.cdx.json || blad "the SBOM does not name the commit"
cmp build/wydanie/Bramor.exe "$exe" || blad "the release's Bramor.exe is not the suite's own bytes"
echo "Bramor.exe built twice, by the suite and by the release: the same $(stat -c %s "$exe") bytes"
zbudowane=tak

# Signed as the workflow signs the tested file, with a timestamp from the loopback authority.
czas=$(urzadCzasu "$k")
tsa=$(cat "$k/tsa.pid")
export no_proxy=127.0.0.1 NO_PROXY=127.0.0.1
rm -f build/wydanie/SHA256SUMS
cat "$k/cert.pem" "$k/token/root.pem" "$k/tsa.pem" >"$k/korzenie.pem"
podpisz() { env BRAMOR_STRONA="$strona" BRAMOR_PODPIS_PFX="$pfx" BRAMOR_PODPIS_HASLO=tajne-haslo \
    BRAMOR_PODPIS_CZAS="$czas" BRAMOR_PODPIS_KORZEN="$k/korzenie.pem" "$@" scripts/kroki/wydaj-ci podpisz; }
podpisz >"$k/podpisane.txt" 2>&1 || { cat "$k/podpisane.txt"; blad "the signing of the tested file"; }
(cd build/wydanie && sha256sum --quiet -c SHA256SUMS) || blad "SHA256SUMS does not cover the signed file"
grep -q "^Signed, with a timestamp" build/opis-wydania.md || blad "the release's text does not say it is signed"
osslsigncode verify -CAfile "$k/cert.pem" -TSA-CAfile "$k/tsa.pem" -in build/wydanie/Bramor.exe \
    >"$k/weryfikacja.txt" 2>&1 || { cat "$k/weryfikacja.txt"; blad "the signed release does not verify"; }
grep -q "^Timestamp Server Signature verification: ok" "$k/weryfikacja.txt" || blad "no timestamp that verifies"
osslsigncode remove-signature -in build/wydanie/Bramor.exe -out "$k/bez-podpisu.exe" >/dev/null
cmp "$k/bez-podpisu.exe" "$exe" || blad "the signed release without its signature is not the tested file"
echo "signed with a timestamp from $czas; without its signature, the tested bytes"

# The same with the key on the token, as a cloud HSM's in the job: verified against the throwaway root alone.
cp "$exe" build/wydanie/Bramor.exe
cat "$k/token/root.pem" "$k/tsa.pem" >"$k/token/korzen-i-tsa.pem"
naTokenie dobry env BRAMOR_STRONA="$strona" BRAMOR_PODPIS_CZAS="$czas" \
    BRAMOR_PODPIS_KORZEN_PEM="$(cat "$k/token/korzen-i-tsa.pem")" scripts/kroki/wydaj-ci podpisz >"$k/token.txt" 2>&1 ||
    { cat "$k/token.txt"; blad "the signing of the tested file with the key on the token"; }
osslsigncode verify -CAfile "$k/token/root.pem" -TSA-CAfile "$k/tsa.pem" -in build/wydanie/Bramor.exe \
    >"$k/weryfikacja.txt" 2>&1 || { cat "$k/weryfikacja.txt"; blad "the release signed on the token does not verify"; }
grep -q "^Timestamp Server Signature verification: ok" "$k/weryfikacja.txt" || blad "no timestamp that verifies"
osslsigncode remove-signature -in build/wydanie/Bramor.exe -out "$k/bez-podpisu-token.exe" >/dev/null
cmp "$k/bez-podpisu-token.exe" "$exe" || blad "the release signed on the token without its signature is not the tested file"
(cd build/wydanie && sha256sum --quiet -c SHA256SUMS) || blad "SHA256SUMS does not cover the file signed on the token"
echo "signed on the token with a timestamp; verifies against the root alone; without its signature, the tested bytes"
# And on a maintainer's machine, in one command, with the token's chain as a file, on a terminal (a pty) that is
# asked for the PIN once, for the quick checks and the signing both; the PIN typed once, and an empty variable
# counting as none.
printf '1234\n' | env BRAMOR_PODPIS_MODUL="$softhsm2Modul" BRAMOR_PODPIS_KLUCZ="$tokenUri" \
    BRAMOR_PODPIS_CERT="$k/token/dobry.pem" BRAMOR_PODPIS_PIN= BRAMOR_PODPIS_CZAS="$czas" \
    BRAMOR_PODPIS_KORZEN="$k/token/korzen-i-tsa.pem" timeout 240 script -qec "scripts/wydaj $strona" /dev/null \
    >"$k/lokalnie.txt" 2>&1 || { cat "$k/lokalnie.txt"; blad "the release signed locally on the token"; }
[ "$(grep -o "The token's PIN: " "$k/lokalnie.txt" | wc -l)" = 1 ] ||
    blad "the PIN was asked for $(grep -o "The token's PIN: " "$k/lokalnie.txt" | wc -l) times: $(cat "$k/lokalnie.txt")"
osslsigncode remove-signature -in build/wydanie/Bramor.exe -out "$k/bez-podpisu-lokalnie.exe" >/dev/null
cmp "$k/bez-podpisu-lokalnie.exe" "$exe" || blad "the release signed locally, without its signature, is not the suite's bytes"
echo "scripts/wydaj with the key on the token: signed once, the suite's bytes beneath"

# A signer that signs other bytes is refused, and nothing signed is left to publish. The stand-in changes a byte
# of the file, then signs that with the real osslsigncode: a valid signature, with its timestamp, that only the
# comparison with the tested bytes can catch.
cat >"$k/bin/osslsigncode" <<KONIEC
#!/bin/bash
[ "\$1" = sign ] || exec $(command -v osslsigncode) "\$@"
a=("\$@")
for i in "\${!a[@]}"; do [ "\${a[i]}" = -in ] && { cp "\${a[i+1]}" "$k/inne.exe"; a[i+1]=$k/inne.exe; }; done
printf 'X' | dd of="$k/inne.exe" bs=1 seek=200 conv=notrunc 2>/dev/null
exec $(command -v osslsigncode) "\${a[@]}"
KONIEC
chmod +x "$k/bin/osslsigncode"
cp "$exe" build/wydanie/Bramor.exe
odmowa "a signing that changed the file" "the signed file without its signature is not the file that was built" \
    podpisz PATH="$k/bin:$PATH"
[ ! -e build/wydanie/SHA256SUMS ] && [ ! -e build/opis-wydania.md ] || blad "the refused signing left a release"
cmp -s build/wydanie/Bramor.exe "$exe" || blad "the refused signing replaced the tested file"
rm "$k/bin/osslsigncode"

# A time-stamping server that takes the connection and never answers: the signing ends at its limit, in one
# sentence naming the server. Killed outright meanwhile, the run leaves no key in the temporary folder: the
# .pfx is only in the checkout's .git/bramor-podpis, this user's alone, which the next run clears first.
python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(5); print(s.getsockname()[1], flush=True)
c = [s.accept() for _ in range(5)]; time.sleep(600)' >"$k/cichy.port" </dev/null 2>/dev/null &
cichy=$!
sprzataj "kill $cichy 2>/dev/null || true"
for i in $(seq 50); do [ -s "$k/cichy.port" ] && break; sleep 0.1; done
cp "$exe" build/wydanie/Bramor.exe
mkdir -p "$k/tmp"
odmowa "a time-stamping server that never answers" "signing failed: the time-stamping server BRAMOR_PODPIS_CZAS names, http://127.0.0.1:$(cat "$k/cichy.port"), did not answer within 3 s" \
    podpisz BRAMOR_PODPIS_CZAS="http://127.0.0.1:$(cat "$k/cichy.port")" BRAMOR_PODPIS_LIMIT=3 TMPDIR="$k/tmp"
cmp -s build/wydanie/Bramor.exe "$exe" || blad "the signing that timed out replaced the tested file"
# In a session of its own, so that all it started goes down with it, as in a power cut.
setsid env BRAMOR_STRONA="$strona" BRAMOR_PODPIS_PFX="$pfx" BRAMOR_PODPIS_HASLO=tajne-haslo \
    BRAMOR_PODPIS_CZAS="http://127.0.0.1:$(cat "$k/cichy.port")" BRAMOR_PODPIS_KORZEN="$k/korzenie.pem" TMPDIR="$k/tmp" \
    scripts/kroki/wydaj-ci podpisz >/dev/null 2>&1 &
zabity=$!
for i in $(seq 100); do [ -f .git/bramor-podpis/podpis.pfx ] && break; sleep 0.1; done
sleep 1
kill -KILL -- -$zabity 2>/dev/null || true
wait $zabity 2>/dev/null || true
[ -f .git/bramor-podpis/podpis.pfx ] || blad "the killed signing had not written its .pfx where it should"
[ -z "$(find "$k/tmp" -name '*.pfx' -o -name '*.pem')" ] || blad "a killed signing left key material in TMPDIR: $(find "$k/tmp")"
[ "$(stat -c %a .git/bramor-podpis)" = 700 ] || blad ".git/bramor-podpis is open to others: $(stat -c %a .git/bramor-podpis)"
echo "a server that never answers: ended at its limit; a killed run leaves its .pfx only in .git/bramor-podpis (700)"

# Publishing, with a stand-in for gh as the real CLI answers (gh version 2.63.0; GH_STARY=tak: Debian's 2.23.0,
# which has no attestations), that keeps in files the release's state (gh.stan: none, true for a draft,
# false), text and files, the attestations (gh.atestacje: "sha256 workflow ref commit" a line), the workflow's
# runs (gh.przebiegi, JSON as gh run list gives it) and their artifacts (gh.artefakty/ID), and logs its calls.
# A step named in GH_ZAWODZI fails: "upload:N" after N files, "notes" the text, "publish" the publishing;
# "inny-przed" puts another Bramor.exe up as the text is written (another run's upload, before publishing),
# "inny-po" as it is published; "szkic-przed" puts the workflow's draft back as the text is written (its
# publishing job run again meanwhile).
cat >"$k/bin/gh" <<KONIEC
#!/usr/bin/env python3
import glob, hashlib, json, os, shutil, sys
k, a = "$k", sys.argv[1:]
open(k + "/gh.log", "a").write(" ".join(a) + "\\n")
zawodzi = os.environ.get("GH_ZAWODZI", "")
stary = os.environ.get("GH_STARY") == "tak"
def opcja(nazwa):
    return a[a.index(nazwa) + 1] if nazwa in a else None
def stan():
    return open(k + "/gh.stan").read() if os.path.exists(k + "/gh.stan") else ""
def podmien():
    shutil.copy(k + "/inny.exe", pliki + "/Bramor.exe")
pliki = k + "/gh.pliki"
if a == ["--version"]:
    print("gh version 2.23.0 (2023-02-22)" if stary else "gh version 2.63.0 (2024-11-27)")
elif a[:1] == ["attestation"] and stary:
    sys.exit('unknown command "attestation" for "gh"')
elif a[:3] == ["attestation", "verify", "--help"]:
    print("  -R, --repo string  --signer-workflow string  --source-digest string  --source-ref string")
elif a[:3] == ["run", "list", "--help"]:
    print("  -b, --branch string" if stary else "  -b, --branch string  -c, --commit SHA  -e, --event event  -s, --status string")
elif a[:2] == ["release", "view"]:
    if not stan():
        sys.exit("release not found")
    pole = opcja("--json")
    if pole == "body":
        print(open(k + "/gh.opis").read())
    elif pole == "assets":
        print("\\n".join(sorted(os.listdir(pliki))) if os.path.isdir(pliki) else "")
    else:
        print(stan())
elif a[:2] in (["release", "create"], ["release", "edit"]):
    if a[1] == "create":
        open(k + "/gh.stan", "w").write("true")
    if "--notes-file" in a or "--notes" in a:
        if zawodzi == "notes" and a[1] == "edit":
            sys.exit("HTTP 502: the text was not saved")
        tekst = open(opcja("--notes-file")).read() if "--notes-file" in a else opcja("--notes")
        open(k + "/gh.opis", "w").write(tekst)
        if zawodzi == "inny-przed" and a[1] == "edit":
            podmien()
        if zawodzi == "szkic-przed" and a[1] == "edit":
            shutil.rmtree(pliki)
            shutil.copytree(k + "/gh.szkic", pliki)
            shutil.copy(k + "/gh.szkic.opis", k + "/gh.opis")
    if "--draft=false" in a:
        if zawodzi == "publish":
            sys.exit("HTTP 502: not published")
        open(k + "/gh.stan", "w").write("false")
        if zawodzi == "inny-po":
            podmien()
elif a[:2] == ["release", "upload"]:
    os.makedirs(pliki, exist_ok=True)
    for n, p in enumerate(p for p in a[3:] if not p.startswith("--")):
        if zawodzi == "upload:%d" % n:
            sys.exit("HTTP 502: the upload was cut off")
        shutil.copy(p, pliki)
elif a[:2] == ["release", "download"]:
    os.makedirs(opcja("--dir"), exist_ok=True)
    for i, p in enumerate(a):
        if p == "--pattern":
            shutil.copy(os.path.join(pliki, a[i + 1]), opcja("--dir"))
elif a[:2] == ["repo", "view"]:
    print("bramor/gra")
elif a[:2] == ["attestation", "verify"]:
    # The identity as gh checks it from the attestation's certificate: the signer workflow, the source ref
    # and digest, each only where the call names it.
    suma = hashlib.sha256(open(a[2], "rb").read()).hexdigest()
    for wiersz in open(k + "/gh.atestacje").read().splitlines() if os.path.exists(k + "/gh.atestacje") else []:
        s, w, r, c = wiersz.split()
        if s == suma and opcja("--repo") == "bramor/gra" and opcja("--signer-workflow") in (None, w) \\
                and opcja("--source-ref") in (None, r) and opcja("--source-digest") in (None, c):
            sys.exit(0)
    sys.exit("X Verification failed: no attestation matched the policy")
elif a[:2] == ["run", "list"]:
    przebiegi = json.load(open(k + "/gh.przebiegi")) if os.path.exists(k + "/gh.przebiegi") else []
    przebiegi = [r for r in przebiegi if opcja("--commit") in (None, r["headSha"])
                 and opcja("--status") in (None, r["conclusion"]) and opcja("--event") in (None, r["event"])]
    print(json.dumps(przebiegi))
elif a[:2] == ["run", "download"]:
    skad = "%s/gh.artefakty/%s" % (k, a[2])
    if not os.path.isdir(skad):
        sys.exit("no valid artifacts found to download")
    os.makedirs(opcja("--dir"), exist_ok=True)
    for p in glob.glob(skad + "/*"):
        shutil.copy(p, opcja("--dir"))
else:
    sys.exit("the stand-in does not know: " + " ".join(a))
KONIEC
chmod +x "$k/bin/gh"
cp "$k/bez-podpisu.exe" build/wydanie/Bramor.exe
(cd build/wydanie && sha256sum Bramor.exe >SHA256SUMS)
echo "the text" >build/opis-wydania.md
# Another build's bytes, for a run that uploads over this one.
cp "$exe" "$k/inny.exe"
printf 'Z' | dd of="$k/inny.exe" bs=1 seek=400 conv=notrunc 2>/dev/null
publikuj() { # the state before, the gh calls expected after the first "release view"
    printf '%s' "$1" >"$k/gh.stan"
    rm -f "$k/gh.log"
    PATH="$k/bin:$PATH" scripts/kroki/opublikuj "v$wersja" >"$k/publikuj.txt" 2>&1 || true
    tail -n +2 "$k/gh.log" | cut -d' ' -f1-3 | paste -sd ';' >"$k/gh.wywolania"
    [ "$(cat "$k/gh.wywolania")" = "$2" ] || blad "publishing over '$1': $(cat "$k/gh.wywolania"), not $2"
}
sprawdzone="release view v$wersja;release download v$wersja;release view v$wersja"
# A new release: a draft first, its files, its text last, checked, then published and checked again.
publikuj "" "release create v$wersja;release upload v$wersja;release edit v$wersja;$sprawdzone;release edit v$wersja;$sprawdzone"
grep -q -- "create v$wersja --verify-tag --draft" "$k/gh.log" || blad "the release is not made as a draft of an existing tag"
grep -q -- "--draft=false" "$k/gh.log" || blad "the draft is not published"
grep -q "^Finishing" "$k/publikuj.txt" && blad "a new release was said to be finished"
tail -n 1 "$k/publikuj.txt" | grep -q "^Published the release v$wersja: " || blad "no word of the publishing: $(cat "$k/publikuj.txt")"
# A draft left with its text written and not published: finished, and said so.
publikuj true "release view v$wersja;release upload v$wersja;release edit v$wersja;$sprawdzone;release edit v$wersja;$sprawdzone"
grep -q "^Finishing the draft release v$wersja" "$k/publikuj.txt" || blad "a draft left was not said to be finished"
publikuj false ""
# Another run's upload over this one: before publishing, it stays a draft; after, it is said, with what to do.
rm -rf "$k/gh.pliki"
printf '' >"$k/gh.stan"
odmowa "another upload before publishing" "the draft v$wersja changed while this run uploaded it (its Bramor.exe is not the one uploaded here)" \
    env PATH="$k/bin:$PATH" GH_ZAWODZI=inny-przed scripts/kroki/opublikuj "v$wersja"
[ "$(cat "$k/gh.stan")" = true ] || blad "a draft another run uploaded over was published"
rm -rf "$k/gh.pliki"
printf '' >"$k/gh.stan"
odmowa "another upload after publishing" "the release v$wersja was published and then changed (its Bramor.exe is not the one uploaded here).*gh release edit v$wersja --draft=true" \
    env PATH="$k/bin:$PATH" GH_ZAWODZI=inny-po scripts/kroki/opublikuj "v$wersja"
echo "publishing: files first into a draft, its text last, checked before publishing and after; a draft left finished; a published release left alone"

# A key on a token that is never on the hosting service: the workflow leaves the tested file, unsigned, in a
# draft; on the token's machine scripts/podpisz-szkic checks it against the tag, the checksums, the SBOM and an
# anchor outside the draft, signs it, checks the signature and the tested bytes, and publishes it.
commit=$(git_mowi rev-parse HEAD)
szkicWorkflow() { # ATTESTATION: the draft the workflow leaves, laid out in the stand-in's files
    cp "$exe" build/wydanie/Bramor.exe
    env BRAMOR_STRONA="$strona" BRAMOR_PODPIS_LOKALNIE=tak BRAMOR_ATESTACJA="$1" scripts/kroki/wydaj-ci podpisz \
        >"$k/szkic.txt" 2>&1 || { cat "$k/szkic.txt"; blad "the draft's signing step"; }
    grep -q "^Not signed yet" build/opis-wydania.md || blad "the draft's text does not say it is not signed yet"
    rm -rf "$k/gh.pliki" "$k/gh.log" "$k/gh.stan" "$k/gh.artefakty" "$k/gh.przebiegi" "$k/gh.atestacje"
    PATH="$k/bin:$PATH" scripts/kroki/opublikuj "v$wersja" >/dev/null || blad "the draft's publishing"
    [ "$(cat "$k/gh.stan")" = true ] || blad "the tested file was published unsigned"
    # The unsigned build as the workflow keeps it among its run's artifacts.
    mkdir -p "$k/gh.artefakty"
    cp -r build/wydanie "$k/gh.artefakty/4242"
    rm -rf "$k/gh.szkic"
    cp -r "$k/gh.pliki" "$k/gh.szkic"
    cp "$k/gh.opis" "$k/gh.szkic.opis"
}
odnow() { rm -rf "$k/gh.pliki"; cp -r "$k/gh.szkic" "$k/gh.pliki"; cp "$k/gh.szkic.opis" "$k/gh.opis"; echo true >"$k/gh.stan"; }
# The draft's SHA256SUMS written anew over what is in it, as one who can edit the draft would.
zsumami() { (cd "$k/gh.pliki" && sha256sum Bramor.exe bramor.cdx.json LICENCJE.txt >SHA256SUMS); }
naSzkic() { naTokenie dobry env PATH="$k/bin:$PATH" BRAMOR_PODPIS_CERT="$k/token/dobry.pem" BRAMOR_PODPIS_CZAS="$czas" \
    BRAMOR_PODPIS_KORZEN="$k/token/korzen-i-tsa.pem" "$@" scripts/podpisz-szkic "v$wersja"; }
# pobrane: whether the last run downloaded anything of the draft (it must not, refusing on the draft's word).
pobrane() { grep -qE "^(release|run) download" "$k/gh.log"; }
atestuj() { # FILE REF COMMIT: an attestation of wydanie.yml, as its step makes it
    echo "$(sha256sum "$1" | cut -d' ' -f1) bramor/gra/.github/workflows/wydanie.yml $2 $3" >>"$k/gh.atestacje"
}
atestujSzkic() { for p in "$exe" build/wydanie/bramor.cdx.json build/wydanie/LICENCJE.txt; do atestuj "$p" "refs/tags/v$wersja" "$commit"; done; }
szkicWorkflow tak
[ ! -e .git/bramor-podpis ] || blad "the signing's folder outlived its run"
atestujSzkic
printf 'X' | dd of="$k/gh.pliki/Bramor.exe" bs=1 seek=300 conv=notrunc 2>/dev/null
odmowa "a draft whose file was changed" "the draft's Bramor.exe is not the file whose checksum the release workflow recorded" naSzkic
odnow
sed -i 's/^LICENCJE/LICENCJA/; $ a zmiana' "$k/gh.pliki/LICENCJE.txt"
odmowa "a draft whose notices were changed" "the draft's LICENCJE.txt is not the file whose checksum" naSzkic
odnow
# What the draft's text says is checked against the tag, never taken from it.
rm -f "$k/gh.log"
sed -i "1s/$commit/f7b18a0$(printf '0%.0s' $(seq 33))/" "$k/gh.opis"
odmowa "a draft naming another commit" "the draft v$wersja's text does not name the version $wersja and the commit $commit that the tag points at" naSzkic
pobrane && blad "a draft naming another commit was downloaded"
odnow
sed -i "1s|for $strona,|for $strona.evil.example,|" "$k/gh.opis"
odmowa "a draft naming another address" "the draft's text names the address $strona.evil.example, and its Bramor.exe was built for $strona" naSzkic
odnow
cp "$exe" "$k/gh.pliki/Bramor-setup.exe"
echo sygnatura >"$k/gh.pliki/SHA256SUMS.asc"
odmowa "a draft with extra files" "the draft v$wersja holds files a release has not: Bramor-setup.exe SHA256SUMS.asc" naSzkic
odnow
odmowa "a gh without attestations" "gh 2.23.0 cannot verify attestations by their workflow, tag and commit" naSzkic GH_STARY=tak
# One at a time in a checkout.
exec 7>"$(git_mowi rev-parse --git-common-dir)/bramor-podpisz-szkic.lock"
flock 7
odmowa "a second run at once" "another scripts/podpisz-szkic is running in this checkout" naSzkic
exec 7>&-
# Another file's attestation vouches for nothing: an older release's, or this file's made for another tag.
: >"$k/gh.atestacje"
atestuj "$exe" refs/tags/v0.9.0 "$(printf '1%.0s' $(seq 40))"
atestuj build/wydanie/bramor.cdx.json "refs/tags/v$wersja" "$commit"
atestuj build/wydanie/LICENCJE.txt "refs/tags/v$wersja" "$commit"
odmowa "a file attested for another tag" "the draft's Bramor.exe does not verify against a provenance attestation of bramor/gra's wydanie.yml for v$wersja at $commit" naSzkic
: >"$k/gh.atestacje"
atestuj "$exe" "refs/tags/v$wersja" "$commit"
atestuj build/wydanie/bramor.cdx.json "refs/tags/v$wersja" "$commit"
odmowa "notices the attestation does not cover" "the draft's LICENCJE.txt does not verify against a provenance attestation" naSzkic
atestuj build/wydanie/LICENCJE.txt "refs/tags/v$wersja" "$commit"
odmowa "a certificate ending within 30 days" "the signing certificate ends on .*, within 30 days" \
    naSzkic BRAMOR_PODPIS_CERT="$k/token/konczacy.pem"
[ "$(cat "$k/gh.stan")" = true ] || blad "a refused draft was published"
opublikowany() { # WORDS: the draft is published, signed over the tested bytes, its text names the anchor
    [ "$(cat "$k/gh.stan")" = false ] || blad "the signed draft was not published"
    osslsigncode verify -CAfile "$k/token/root.pem" -TSA-CAfile "$k/tsa.pem" -in "$k/gh.pliki/Bramor.exe" \
        >"$k/weryfikacja.txt" 2>&1 || { cat "$k/weryfikacja.txt"; blad "the published draft does not verify"; }
    rm -f "$k/szkic-bez-podpisu.exe"
    osslsigncode remove-signature -in "$k/gh.pliki/Bramor.exe" -out "$k/szkic-bez-podpisu.exe" >/dev/null
    cmp "$k/szkic-bez-podpisu.exe" "$exe" || blad "the published draft without its signature is not the tested file"
    (cd "$k/gh.pliki" && sha256sum --quiet -c SHA256SUMS) || blad "the published SHA256SUMS does not cover the signed file"
    head -n 1 "$k/gh.opis" | grep -qx "Bramor $wersja for $strona, built from $commit\." || blad "the published text: $(head -n 1 "$k/gh.opis")"
    grep -q "^Signed, with a timestamp, on the token's machine" "$k/gh.opis" && grep -q "^Checked before signing: $1" "$k/gh.opis" ||
        blad "the published text: $(cat "$k/gh.opis")"
    tail -n 1 "$2" | grep -q "^Published v$wersja: Bramor.exe signed, SHA-256 $(sha256sum "$k/gh.pliki/Bramor.exe" | cut -d' ' -f1), checked before signing against $1" ||
        blad "the last line does not say what was done: $(tail -n 1 "$2")"
}
# On a terminal, with no PIN given: asked for once, only after the anchors, for the quick checks and the signing.
printf '1234\n' | naTokenie dobry env -u BRAMOR_PODPIS_PIN PATH="$k/bin:$PATH" BRAMOR_PODPIS_CERT="$k/token/dobry.pem" \
    BRAMOR_PODPIS_CZAS="$czas" BRAMOR_PODPIS_KORZEN="$k/token/korzen-i-tsa.pem" \
    timeout 240 script -qec "scripts/podpisz-szkic v$wersja" /dev/null >"$k/podpisany-szkic.txt" 2>&1 ||
    { cat "$k/podpisany-szkic.txt"; blad "the draft's signing on the token"; }
tr -d '\r' <"$k/podpisany-szkic.txt" >"$k/podpisany-szkic.log"
[ "$(grep -o "The token's PIN: " "$k/podpisany-szkic.log" | wc -l)" = 1 ] ||
    blad "scripts/podpisz-szkic asked for the PIN $(grep -o "The token's PIN: " "$k/podpisany-szkic.log" | wc -l) times"
opublikowany "the provenance attestation of bramor/gra's wydanie.yml for v$wersja at $commit" "$k/podpisany-szkic.log"
grep -q "before it was signed, carries" "$k/gh.opis" || blad "the published text: $(cat "$k/gh.opis")"
grep -q "^Finishing" "$k/podpisany-szkic.log" && blad "a draft signed the first time was said to be finished"
echo "a public repository's draft signed on the token's machine: checked, signed, verified, published"

# A private repository's draft, without an attestation: its anchor is a successful run of wydanie.yml for a
# push of the tag at its commit. Each step of the route fails once; the draft never says "Signed" over an
# unsigned file, and the same command run again publishes it, saying "Finishing" only when an earlier run had
# signed something.
przebiegi() { # runs as gh run list gives them: "ID TAG COMMIT CONCLUSION" each
    python3 -c 'import json, sys
print(json.dumps([dict(zip(("databaseId", "headBranch", "headSha", "conclusion"), w.split()), event="push")
                  for w in sys.argv[1:]]))' "$@" >"$k/gh.przebiegi"
}
szkicWorkflow ""
przebiegi "4242 v$wersja $commit success"
for krok in signing/ upload:0/ upload:1/tak notes/tak publish/tak szkic-przed/; do
    zawodzi=${krok%/*} powtorka=${krok#*/}
    odnow
    if [ "$zawodzi" = signing ]; then naSzkic BRAMOR_PODPIS_CZAS=http://127.0.0.1:9 >"$k/krok.txt" 2>&1 && blad "$zawodzi did not fail"
    else naSzkic GH_ZAWODZI="$zawodzi" >"$k/krok.txt" 2>&1 && blad "$zawodzi did not fail"; fi
    if grep -q "^Signed" "$k/gh.opis"; then
        osslsigncode verify -CAfile "$k/token/root.pem" -TSA-CAfile "$k/tsa.pem" -in "$k/gh.pliki/Bramor.exe" >/dev/null 2>&1 ||
            blad "after a failed $zawodzi the draft says Signed over an unsigned file"
    fi
    [ "$(cat "$k/gh.stan")" = true ] || blad "published after a failed $zawodzi"
    naSzkic >"$k/powtorka.txt" 2>&1 || { cat "$k/krok.txt" "$k/powtorka.txt"; blad "the run after a failed $zawodzi"; }
    opublikowany "the tested file in the artifacts of the workflow run 4242 (wydanie.yml, v$wersja at $commit)" "$k/powtorka.txt"
    if [ -n "$powtorka" ]; then grep -q "^Finishing the draft release" "$k/powtorka.txt" || blad "no Finishing after $zawodzi"
    else grep -q "^Finishing" "$k/powtorka.txt" && blad "Finishing after $zawodzi, with nothing to finish"; fi
    echo "failed at $zawodzi ($(grep -m 1 -E 'Refused|HTTP' "$k/krok.txt")), then published by the same command"
done
# The workflow's publishing job run again over a draft signed here: the unsigned file is not put back.
odnow
sed -i "s/^Not signed yet.*/Signed, with a timestamp, on the token's machine: the file's Properties, Digital Signatures, name the publisher./" "$k/gh.opis"
(cd build && rm -rf wydanie && cp -r "$k/gh.artefakty/4242" wydanie && cp "$k/gh.szkic.opis" opis-wydania.md)
odmowa "the workflow's publishing over a draft signed here" "the draft v$wersja was signed on the token's machine; its unsigned file is not put back" \
    env PATH="$k/bin:$PATH" scripts/kroki/opublikuj "v$wersja"
# The notices and the SBOM changed with the draft's checksums: the run's artifacts, which the draft cannot
# change, refuse them.
odnow
sed -i '$ a zmiana' "$k/gh.pliki/LICENCJE.txt"
zsumami
odmowa "a draft with other notices and their checksum" "the draft's LICENCJE.txt is not the one in the artifacts of the workflow run 4242" naSzkic
odnow
sed -i 's/"description": "the build system"/"description": "the build"/' "$k/gh.pliki/bramor.cdx.json"
zsumami
odmowa "a draft with another SBOM and its checksum" "the draft's bramor.cdx.json is not the one in the artifacts of the workflow run 4242" naSzkic
# Another build, its checksum and its SBOM in the draft, and runs that may not vouch: an older commit's, another
# tag's, one that failed. None counts, so the tag's commit is built here, and that refuses it.
odnow
cp "$k/inny.exe" "$k/gh.pliki/Bramor.exe"
sed -i "s/$(sha256sum "$exe" | cut -d' ' -f1)/$(sha256sum "$k/inny.exe" | cut -d' ' -f1)/" "$k/gh.pliki/bramor.cdx.json"
zsumami
starszy=$(printf '2%.0s' $(seq 40))
mkdir -p "$k/gh.artefakty/4000" "$k/gh.artefakty/4100" "$k/gh.artefakty/4200"
for n in 4000 4100 4200; do cp "$k/gh.pliki/"* "$k/gh.artefakty/$n/"; rm "$k/gh.artefakty/$n/SHA256SUMS"; done
przebiegi "4000 v$wersja $starszy success" "4100 v0.9.0 $commit success" "4200 v$wersja $commit failure"
odmowa "another build, vouched for by runs that may not" "the draft's Bramor.exe is not what $commit builds here with the SBOM's toolchain" naSzkic
# An SBOM that names no build tool: nothing to match a rebuild to.
odnow
rm -f "$k/gh.przebiegi"
python3 -c 'import json, sys
s = json.load(open(sys.argv[1])); s["components"] = []; json.dump(s, open(sys.argv[1], "w"))' "$k/gh.pliki/bramor.cdx.json"
zsumami
odmowa "an SBOM with no components" "the draft's bramor.cdx.json does not name the tools that built it" naSzkic
# The run's artifacts gone (past their retention): the tag's commit built again here, byte for byte, from an
# environment that holds nothing of the key. A cmake of the test's records what the rebuild's processes hold:
# its own environment and each ancestor's.
odnow
cat >"$k/bin/cmake" <<KONIEC
#!/bin/bash
case \$(pwd) in */zrodla)
    tr '\0' '\n' </proc/\$\$/environ >>"$k/odbudowa.env"
    p=\$(awk '/^PPid:/ { print \$2 }' /proc/\$\$/status)
    while [ "\$p" -gt 1 ]; do
        tr '\0' '\n' </proc/\$p/environ >>"$k/odbudowa.przodkowie" 2>/dev/null
        p=\$(awk '/^PPid:/ { print \$2 }' /proc/\$p/status)
    done ;;
esac
exec $(command -v cmake) "\$@"
KONIEC
chmod +x "$k/bin/cmake"
rm -f "$k/odbudowa.env" "$k/odbudowa.przodkowie"
naSzkic >"$k/odbudowa.txt" 2>&1 || { cat "$k/odbudowa.txt"; blad "the draft checked against a rebuild"; }
rm "$k/bin/cmake"
opublikowany "a rebuild of $commit on the token's machine" "$k/odbudowa.txt"
[ -s "$k/odbudowa.env" ] || blad "the rebuild ran no cmake of the test's"
! grep -E "^(BRAMOR_|SOFTHSM2_CONF=|OPENSSL_CONF=)" "$k/odbudowa.env" | sort -u | grep . ||
    blad "the rebuild's environment holds the key's settings"
! grep -E "^BRAMOR_PODPIS_PIN=|=1234$" "$k/odbudowa.env" "$k/odbudowa.przodkowie" | sort -u | grep . ||
    blad "the rebuild or a process above it holds the PIN in its environment"
echo "a private repository's draft: anchored to a successful run of the tag, or to a rebuild that holds nothing of the key; finished after any failed step"
cd /
rm -rf "$k"
