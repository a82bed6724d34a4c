#!/usr/bin/env bash
# The release scripts as the hosting service's container runs them: as root, over a fresh checkout of these
# sources (the working tree as it is, committed in a repository of its own) that an ordinary user owns.
# - Each refusal is one sentence, before anything is built: a folder that is no checkout (in git's own words),
#   a changed or new file, a tag that is not the version, a bad address, no certificate and no unsigned choice,
#   a certificate without a timestamp server; and the release workflow's quick checks (scripts/wydaj-ci sprawdz).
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
blad() {
    echo "FAILED: $*"
    exit 1
}
source "$zrodla/tests/budowa/certyfikat.sh"
rm -rf "$k"
mkdir -p "$k/klon" "$k/bin"
# git looks no further up than this folder: the sources' own repository lies above it.
export GIT_CEILING_DIRECTORIES=$k
# The time-stamping authority started below ends with this script, however it ends.
tsa=
# What is left for a look after a failure goes back to this user, whom a namespace's 1001 is not.
trap '[ -z "$tsa" ] || kill "$tsa" 2>/dev/null || true; [ ! -e "$k" ] || chown -R 0:0 "$k" || true' EXIT
trap 'exit 130' INT TERM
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
wersja=$(scripts/wersja)
git_mowi() { GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=safe.directory GIT_CONFIG_VALUE_0="$(pwd)" git "$@"; }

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
odmowa "no certificate" "no certificate was given" scripts/wydaj "$strona"
odmowa "a certificate without a timestamp" "a signed release needs BRAMOR_PODPIS_CZAS" \
    env BRAMOR_PODPIS=/nie/ma.pfx scripts/wydaj "$strona"
odmowa "an address with a slash" "BRAMOR_STRONA must be the https address of the site's root" \
    env BRAMOR_BEZ_PODPISU=tak scripts/wydaj "$strona/"

# The release workflow's quick checks, with the secrets as they come.
certyfikat "$k"
pfx=$(base64 -w0 "$k/podpis.pfx")
sprawdz() { env -u BRAMOR_PODPIS -u BRAMOR_BEZ_PODPISU GITHUB_REF_NAME="v$wersja" BRAMOR_STRONA="$strona" "$@" \
    scripts/wydaj-ci sprawdz; }
odmowa "no address variable" "the repository variable BRAMOR_STRONA is not set" sprawdz BRAMOR_STRONA=
odmowa "a bad address variable" "the repository variable BRAMOR_STRONA must be the https address" \
    sprawdz BRAMOR_STRONA=http://gra.example.pl BRAMOR_BEZ_PODPISU=tak
odmowa "no secrets" "no certificate was given" sprawdz
odmowa "a secret that is not Base64" "the secret BRAMOR_PODPIS_PFX is not valid Base64" \
    sprawdz BRAMOR_PODPIS_PFX='nie*base64' BRAMOR_PODPIS_HASLO=x BRAMOR_PODPIS_CZAS=http://127.0.0.1:9
odmowa "secrets without a timestamp server" "a signed release needs BRAMOR_PODPIS_CZAS" \
    sprawdz BRAMOR_PODPIS_PFX="$pfx" BRAMOR_PODPIS_HASLO=tajne-haslo
odmowa "another tag" "the tag v0.0.1 is not v$wersja" sprawdz GITHUB_REF_NAME=v0.0.1 BRAMOR_BEZ_PODPISU=tak
sprawdz BRAMOR_PODPIS_PFX="$pfx" BRAMOR_PODPIS_HASLO=tajne-haslo BRAMOR_PODPIS_CZAS=http://127.0.0.1:9 |
    grep -qx "Release v$wersja for $strona: signed." || blad "the quick checks refused a release with all it needs"

# Built once, unsigned on purpose.
BRAMOR_BEZ_PODPISU=tak scripts/wydaj "$strona" >"$k/bez-podpisu.txt" 2>&1 ||
    { cat "$k/bez-podpisu.txt"; blad "the release meant to be unsigned"; }
[ "$(grep -c "^Unsigned: " "$k/bez-podpisu.txt")" = 1 ] || blad "no line saying the release is unsigned"
grep -q "^Unsigned, on purpose" build/opis-wydania.md || blad "the release's text does not say it is unsigned"
[ "$(ls build/wydanie)" = "$(printf 'Bramor.exe\nSHA256SUMS')" ] || blad "the release folder holds $(ls build/wydanie)"
(cd build/wydanie && sha256sum --quiet -c SHA256SUMS) || blad "SHA256SUMS does not match the unsigned file"
cmp build/wydanie/Bramor.exe "$exe" || blad "the release's Bramor.exe is not the suite's own bytes"
echo "Bramor.exe built twice, by the suite and by the release: the same $(stat -c %s "$exe") bytes"
zbudowane=tak

# Signed as the workflow signs the tested file, with a timestamp from the loopback authority.
czas=$(urzadCzasu "$k")
tsa=$(cat "$k/tsa.pid")
export no_proxy=127.0.0.1 NO_PROXY=127.0.0.1
rm -f build/wydanie/SHA256SUMS
podpisz() { env BRAMOR_STRONA="$strona" BRAMOR_PODPIS_PFX="$pfx" BRAMOR_PODPIS_HASLO=tajne-haslo \
    BRAMOR_PODPIS_CZAS="$czas" "$@" scripts/wydaj-ci podpisz; }
podpisz >"$k/podpisane.txt" 2>&1 || { cat "$k/podpisane.txt"; blad "the signing of the tested file"; }
(cd build/wydanie && sha256sum --quiet -c SHA256SUMS) || blad "SHA256SUMS does not cover the signed file"
grep -q "^Signed, with a timestamp" build/opis-wydania.md || blad "the release's text does not say it is signed"
osslsigncode verify -CAfile "$k/cert.pem" -TSA-CAfile "$k/tsa.pem" -in build/wydanie/Bramor.exe \
    >"$k/weryfikacja.txt" 2>&1 || { cat "$k/weryfikacja.txt"; blad "the signed release does not verify"; }
grep -q "^Timestamp Server Signature verification: ok" "$k/weryfikacja.txt" || blad "no timestamp that verifies"
osslsigncode remove-signature -in build/wydanie/Bramor.exe -out "$k/bez-podpisu.exe" >/dev/null
cmp "$k/bez-podpisu.exe" "$exe" || blad "the signed release without its signature is not the tested file"
echo "signed with a timestamp from $czas; without its signature, the tested bytes"

# A signing that changed the file is refused, and nothing signed is left to publish. The stand-in signs with
# the real osslsigncode, then changes a byte of what it signed.
cat >"$k/bin/osslsigncode" <<KONIEC
#!/bin/sh
$(command -v osslsigncode) "\$@" || exit
[ "\$1" = sign ] || exit 0
while [ "\$1" != -out ]; do shift; done
printf 'X' | dd of="\$2" bs=1 seek=200 conv=notrunc 2>/dev/null
KONIEC
chmod +x "$k/bin/osslsigncode"
cp "$exe" build/wydanie/Bramor.exe
odmowa "a signing that changed the file" "the signed file without its signature is not the file that was built" \
    podpisz PATH="$k/bin:$PATH"
[ ! -e build/wydanie/SHA256SUMS ] && [ ! -e build/opis-wydania.md ] || blad "the refused signing left a release"
cmp -s build/wydanie/Bramor.exe "$exe" || blad "the refused signing replaced the tested file"

# Publishing, with a stand-in for gh that keeps the release's state in a file and logs its calls.
cat >"$k/bin/gh" <<KONIEC
#!/bin/sh
echo "\$*" >>"$k/gh.log"
case "\$1 \$2" in
"release view") [ -s "$k/gh.stan" ] || exit 1; cat "$k/gh.stan" ;;
"release create") echo true >"$k/gh.stan" ;;
"release edit") case "\$*" in *--draft=false*) echo false >"$k/gh.stan" ;; esac ;;
esac
KONIEC
chmod +x "$k/bin/gh"
cp "$k/bez-podpisu.exe" build/wydanie/Bramor.exe
(cd build/wydanie && sha256sum Bramor.exe >SHA256SUMS)
echo "the text" >build/opis-wydania.md
publikuj() { # the state before, the gh calls expected after "release view"
    printf '%s' "$1" >"$k/gh.stan"
    rm -f "$k/gh.log"
    PATH="$k/bin:$PATH" scripts/opublikuj "v$wersja" >/dev/null 2>&1 || true
    tail -n +2 "$k/gh.log" | cut -d' ' -f1-3 | paste -sd ';' >"$k/gh.wywolania"
    [ "$(cat "$k/gh.wywolania")" = "$2" ] || blad "publishing over '$1': $(cat "$k/gh.wywolania"), not $2"
}
publikuj "" "release create v$wersja;release upload v$wersja;release edit v$wersja"
grep -q -- "create v$wersja --verify-tag --draft" "$k/gh.log" || blad "the release is not made as a draft of an existing tag"
grep -q -- "--draft=false" "$k/gh.log" || blad "the draft is not published"
publikuj true "release edit v$wersja;release upload v$wersja;release edit v$wersja"
publikuj false ""
echo "publishing: a draft first, a draft left finished, a published release left alone"
cd /
rm -rf "$k"
