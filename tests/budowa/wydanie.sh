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
    [ "$(printf '%s\n' "$wynik" | wc -l)" = 1 ] || blad "more than one line for $opis: $wynik"
    printf '%s\n' "$wynik" | grep -q "^Refused: $zdanie" || blad "$opis: $wynik"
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

# Built once, unsigned on purpose.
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

# Publishing, with a stand-in for gh that keeps the release's state (gh.stan: none, true for a draft, false),
# text, files, the attested file's checksum and the workflow run's artifacts in files, and logs its calls. A
# step named in GH_ZAWODZI fails: "upload:N" after N files, "notes" the text, "publish" the publishing.
cat >"$k/bin/gh" <<KONIEC
#!/usr/bin/env python3
import glob, hashlib, os, shutil, sys
k, a = "$k", sys.argv[1:]
open(k + "/gh.log", "a").write(" ".join(a) + "\\n")
zawodzi = os.environ.get("GH_ZAWODZI", "")
def opcja(nazwa):
    return a[a.index(nazwa) + 1]
def stan():
    return open(k + "/gh.stan").read() if os.path.exists(k + "/gh.stan") else ""
pliki = k + "/gh.pliki"
if a[:2] == ["release", "view"]:
    if not stan():
        sys.exit(1)
    print(open(k + "/gh.opis").read() if opcja("--json") == "body" else stan())
elif a[:2] in (["release", "create"], ["release", "edit"]):
    if a[1] == "create":
        open(k + "/gh.stan", "w").write("true")
    if "--notes-file" in a or "--notes" in a:
        if zawodzi == "notes" and a[1] == "edit":
            sys.exit("HTTP 502: the text was not saved")
        tekst = open(opcja("--notes-file")).read() if "--notes-file" in a else opcja("--notes")
        open(k + "/gh.opis", "w").write(tekst)
    if "--draft=false" in a:
        if zawodzi == "publish":
            sys.exit("HTTP 502: not published")
        open(k + "/gh.stan", "w").write("false")
elif a[:2] == ["release", "upload"]:
    os.makedirs(pliki, exist_ok=True)
    for n, p in enumerate(p for p in a[3:] if not p.startswith("--")):
        if zawodzi == "upload:%d" % n:
            sys.exit("HTTP 502: the upload was cut off")
        shutil.copy(p, pliki)
elif a[:2] == ["release", "download"]:
    for i, p in enumerate(a):
        if p == "--pattern":
            shutil.copy(os.path.join(pliki, a[i + 1]), opcja("--dir"))
elif a[:2] == ["repo", "view"]:
    print("bramor/gra")
elif a[:2] == ["attestation", "verify"]:
    suma = hashlib.sha256(open(a[2], "rb").read()).hexdigest()
    sys.exit(0 if open(k + "/gh.atestacja").read().strip() == suma else 1)
elif a[:2] == ["run", "list"]:
    print(open(k + "/gh.przebieg").read().strip() if os.path.exists(k + "/gh.przebieg") else "null")
elif a[:2] == ["run", "download"]:
    if not os.path.exists(k + "/gh.przebieg") or not os.path.isdir(k + "/gh.artefakt"):
        sys.exit("no artifact")
    os.makedirs(opcja("--dir"), exist_ok=True)
    for p in glob.glob(k + "/gh.artefakt/*"):
        shutil.copy(p, opcja("--dir"))
KONIEC
chmod +x "$k/bin/gh"
cp "$k/bez-podpisu.exe" build/wydanie/Bramor.exe
(cd build/wydanie && sha256sum Bramor.exe >SHA256SUMS)
echo "the text" >build/opis-wydania.md
publikuj() { # the state before, the gh calls expected after "release view"
    printf '%s' "$1" >"$k/gh.stan"
    rm -f "$k/gh.log"
    PATH="$k/bin:$PATH" scripts/kroki/opublikuj "v$wersja" >"$k/publikuj.txt" 2>&1 || true
    tail -n +2 "$k/gh.log" | cut -d' ' -f1-3 | paste -sd ';' >"$k/gh.wywolania"
    [ "$(cat "$k/gh.wywolania")" = "$2" ] || blad "publishing over '$1': $(cat "$k/gh.wywolania"), not $2"
}
# A new release: a draft first, its files, its text last, then published; no "Finishing".
publikuj "" "release create v$wersja;release upload v$wersja;release edit v$wersja;release edit v$wersja"
grep -q -- "create v$wersja --verify-tag --draft" "$k/gh.log" || blad "the release is not made as a draft of an existing tag"
grep -q -- "--draft=false" "$k/gh.log" || blad "the draft is not published"
grep -q "^Finishing" "$k/publikuj.txt" && blad "a new release was said to be finished"
# A draft left with its text written and not published: finished, and said so.
publikuj true "release view v$wersja;release upload v$wersja;release edit v$wersja;release edit v$wersja"
grep -q "^Finishing the draft release v$wersja" "$k/publikuj.txt" || blad "a draft left was not said to be finished"
publikuj false ""
echo "publishing: files first into a draft, its text last; a draft left finished; a published release left alone"

# A key on a token that is never on the hosting service: the workflow leaves the tested file, unsigned, in a
# draft; on the token's machine scripts/podpisz-szkic checks it against the checksum, the SBOM and an anchor
# outside the draft, signs it, checks the signature and the tested bytes, and publishes it. First as a public
# repository's release, attested.
cp "$exe" build/wydanie/Bramor.exe
szkicWorkflow() { # ATTESTATION: the draft the workflow leaves, laid out in the stand-in's files
    cp "$exe" build/wydanie/Bramor.exe
    env BRAMOR_STRONA="$strona" BRAMOR_PODPIS_LOKALNIE=tak BRAMOR_ATESTACJA="$1" scripts/kroki/wydaj-ci podpisz \
        >"$k/szkic.txt" 2>&1 || { cat "$k/szkic.txt"; blad "the draft's signing step"; }
    grep -q "^Not signed yet" build/opis-wydania.md || blad "the draft's text does not say it is not signed yet"
    rm -rf "$k/gh.pliki" "$k/gh.log" "$k/gh.stan" "$k/gh.artefakt"
    PATH="$k/bin:$PATH" scripts/kroki/opublikuj "v$wersja" >/dev/null || blad "the draft's publishing"
    [ "$(cat "$k/gh.stan")" = true ] || blad "the tested file was published unsigned"
    # The unsigned build as the workflow keeps it among its run's artifacts.
    cp -r build/wydanie "$k/gh.artefakt"
    rm -rf "$k/gh.szkic"
    cp -r "$k/gh.pliki" "$k/gh.szkic"
    cp "$k/gh.opis" "$k/gh.szkic.opis"
}
odnow() { rm -rf "$k/gh.pliki"; cp -r "$k/gh.szkic" "$k/gh.pliki"; cp "$k/gh.szkic.opis" "$k/gh.opis"; echo true >"$k/gh.stan"; }
szkicWorkflow tak
sha256sum build/wydanie/Bramor.exe | cut -d' ' -f1 >"$k/gh.atestacja" # as the workflow's attestation step
naSzkic() { naTokenie dobry env PATH="$k/bin:$PATH" BRAMOR_PODPIS_CERT="$k/token/dobry.pem" BRAMOR_PODPIS_CZAS="$czas" \
    BRAMOR_PODPIS_KORZEN="$k/token/korzen-i-tsa.pem" "$@" scripts/podpisz-szkic "v$wersja"; }
printf 'X' | dd of="$k/gh.pliki/Bramor.exe" bs=1 seek=300 conv=notrunc 2>/dev/null
odmowa "a draft whose file was changed" "the draft's Bramor.exe is not the file whose checksum the release workflow recorded" naSzkic
odnow
echo 0000 >"$k/gh.atestacja"
odmowa "a draft whose file its attestation does not cover" "the draft's Bramor.exe does not verify against its provenance attestation" naSzkic
sha256sum "$exe" | cut -d' ' -f1 >"$k/gh.atestacja"
sed -i 's/^LICENCJE/LICENCJA/; $ a zmiana' "$k/gh.pliki/LICENCJE.txt"
odmowa "a draft whose notices were changed" "the draft's LICENCJE.txt is not the file whose checksum" naSzkic
odnow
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
    head -n 1 "$k/gh.opis" | grep -q "^Bramor $wersja for $strona, built from " || blad "the published text: $(head -n 1 "$k/gh.opis")"
    grep -q "^Signed, with a timestamp, on the token's machine" "$k/gh.opis" && grep -q "^Checked before signing: $1" "$k/gh.opis" ||
        blad "the published text: $(cat "$k/gh.opis")"
}
naSzkic >"$k/podpisany-szkic.txt" 2>&1 || { cat "$k/podpisany-szkic.txt"; blad "the draft's signing on the token"; }
opublikowany "the provenance attestation in bramor/gra"
grep -q "before it was signed, carries" "$k/gh.opis" || blad "the published text: $(cat "$k/gh.opis")"
grep -q "^Finishing" "$k/podpisany-szkic.txt" && blad "a draft signed the first time was said to be finished"
echo "a public repository's draft signed on the token's machine: checked, signed, verified, published"

# A private repository's draft, without an attestation: its anchor is the workflow run's artifacts. Each step
# of the route fails once; the draft never says "Signed" over an unsigned file, and the same command run again
# publishes it, saying "Finishing" only when an earlier run had signed something.
szkicWorkflow ""
echo 4242 >"$k/gh.przebieg"
for krok in signing/ upload:0/ upload:1/tak notes/tak publish/tak; do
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
    opublikowany "the tested file in the artifacts of the workflow run 4242"
    if [ -n "$powtorka" ]; then grep -q "^Finishing the draft release" "$k/powtorka.txt" || blad "no Finishing after $zawodzi"
    else grep -q "^Finishing" "$k/powtorka.txt" && blad "Finishing after $zawodzi, with nothing to finish"; fi
    echo "failed at $zawodzi ($(grep -m 1 -E 'Refused|HTTP' "$k/krok.txt")), then published by the same command"
done
# The file and its checksum swapped in the draft (its SBOM still records the tested file); then the SBOM too:
# the run's artifacts, which the draft cannot change, refuse it.
odnow
cp "$exe" "$k/gh.pliki/Bramor.exe"
printf 'Y' | dd of="$k/gh.pliki/Bramor.exe" bs=1 seek=100 conv=notrunc 2>/dev/null
(cd "$k/gh.pliki" && sha256sum Bramor.exe bramor.cdx.json LICENCJE.txt >SHA256SUMS)
odmowa "a draft with another file and its checksum" "the draft's Bramor.exe is not the tested file that its bramor.cdx.json records" naSzkic
inna=$(sha256sum "$k/gh.pliki/Bramor.exe" | cut -d' ' -f1)
sed -i "s/$(sha256sum "$exe" | cut -d' ' -f1)/$inna/" "$k/gh.pliki/bramor.cdx.json"
(cd "$k/gh.pliki" && sha256sum Bramor.exe bramor.cdx.json LICENCJE.txt >SHA256SUMS)
odmowa "a draft with another file, its checksum and its SBOM" "the draft's Bramor.exe is not the tested file in the artifacts of the workflow run 4242" naSzkic
# The run's artifacts gone (past their retention): the tag's commit built again here, byte for byte.
odnow
rm "$k/gh.przebieg"
naSzkic >"$k/odbudowa.txt" 2>&1 || { cat "$k/odbudowa.txt"; blad "the draft checked against a rebuild"; }
opublikowany "a rebuild of [0-9a-f]\{40\} on the token's machine"
echo "a private repository's draft: anchored to the run's artifacts, or to a rebuild; finished after any failed step"
cd /
rm -rf "$k"
