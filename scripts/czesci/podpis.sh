# Sourced by the signing scripts, in the checkout's root, after scripts/czesci/odmowy.sh: Authenticode signing with
# one of two kinds of key, by what is set:
#   a key that never leaves its hardware (a USB token, an HSM, a cloud HSM), through its PKCS#11 module:
#     BRAMOR_PODPIS_MODUL  the module's path (a token's or a cloud HSM's vendor ships it)
#     BRAMOR_PODPIS_KLUCZ  the key's pkcs11: URI ("pkcs11:token=…;object=…;type=private")
#     BRAMOR_PODPIS_CERT   the certificate chain, PEM, the key's certificate first, then the intermediates
#     BRAMOR_PODPIS_PIN    the PIN; asked for on the terminal when unset and there is one
#   a PKCS#12 file, for test certificates and private CAs (a public CA's key now comes only on hardware):
#     BRAMOR_PODPIS        the .pfx, with BRAMOR_PODPIS_HASLO its password
# and BRAMOR_PODPIS_CZAS, optional: an RFC 3161 time-stamping server's address; a signing that does not end
# within BRAMOR_PODPIS_LIMIT seconds (120 unless told) is ended, as one whose server never answers would hang.
# The password or PIN reaches osslsigncode and openssl through a pipe: never a command line, a file or a log.
source "$(dirname "${BASH_SOURCE[0]}")/wydanie.sh"

# The kind of key that is set: "pkcs11", "pfx", or nothing.
rodzajPodpisu() {
    if [ -n "${BRAMOR_PODPIS_MODUL:-}${BRAMOR_PODPIS_KLUCZ:-}${BRAMOR_PODPIS_CERT:-}" ]; then
        echo pkcs11
    elif [ -n "${BRAMOR_PODPIS:-}" ]; then
        echo pfx
    fi
}

# The one way a release is signed, of three, on standard output: "klucz" (a key of either kind), "lokalnie"
# (BRAMOR_PODPIS_LOKALNIE=tak: the tested file goes out as a draft, for the token's machine) or "bez"
# (BRAMOR_BEZ_PODPISU=tak: unsigned on purpose). Two given together are refused, as is none: which was meant
# cannot be guessed, and a guess would sign what should not be, or leave a draft that nothing signs.
decyzjaPodpisu() {
    local wybrane=()
    case $(rodzajPodpisu) in
    pkcs11) wybrane+=("a key on a token (BRAMOR_PODPIS_MODUL, BRAMOR_PODPIS_KLUCZ, BRAMOR_PODPIS_CERT)") ;;
    pfx) wybrane+=("a .pfx (BRAMOR_PODPIS)") ;;
    esac
    [ "${BRAMOR_PODPIS_LOKALNIE:-}" = tak ] && wybrane+=("BRAMOR_PODPIS_LOKALNIE=tak")
    [ "${BRAMOR_BEZ_PODPISU:-}" = tak ] && wybrane+=("BRAMOR_BEZ_PODPISU=tak")
    [ ${#wybrane[@]} -le 1 ] ||
        odmowa "choose one way to sign: ${wybrane[0]} and ${wybrane[1]}${wybrane[2]:+ and ${wybrane[2]}} are set together; unset all but the one meant."
    [ ${#wybrane[@]} = 1 ] ||
        odmowa "no key was given (BRAMOR_PODPIS_MODUL with BRAMOR_PODPIS_KLUCZ and BRAMOR_PODPIS_CERT, or BRAMOR_PODPIS); set BRAMOR_PODPIS_LOKALNIE=tak to sign on the token's machine, or BRAMOR_BEZ_PODPISU=tak if an unsigned release is meant."
    if [ -n "$(rodzajPodpisu)" ]; then echo klucz
    elif [ "${BRAMOR_PODPIS_LOKALNIE:-}" = tak ]; then echo lokalnie
    else echo bez; fi
}

# The token's PIN in BRAMOR_PODPIS_PIN, exported for every script this one starts, so that a release asks once:
# asked for on the terminal where it is not given (or given empty) and there is one. Its environment is this
# user's alone to read, and the PIN goes on from there only through pipes.
pinZTerminala() {
    if [ -z "${BRAMOR_PODPIS_PIN:-}" ] && { : </dev/tty; } 2>/dev/null; then
        read -rsp "The token's PIN: " BRAMOR_PODPIS_PIN </dev/tty
        echo >/dev/tty
    fi
    [ -n "${BRAMOR_PODPIS_PIN:-}" ] ||
        odmowa "the token's PIN is not given: set BRAMOR_PODPIS_PIN (a secret in CI), or run this from a terminal, which asks for it."
    export BRAMOR_PODPIS_PIN
}

# What the key needs, there and readable, and its secret in $tajne (the PIN asked for where it can be); the
# options that name the key to osslsigncode in the array $klucz. A refusal otherwise, in one sentence.
kluczPodpisu() {
    case $(rodzajPodpisu) in
    pkcs11)
        local z
        for z in BRAMOR_PODPIS_MODUL BRAMOR_PODPIS_KLUCZ BRAMOR_PODPIS_CERT; do
            [ -n "${!z:-}" ] || odmowa "a key on a token needs BRAMOR_PODPIS_MODUL, BRAMOR_PODPIS_KLUCZ and BRAMOR_PODPIS_CERT, and $z is not set."
        done
        [ -r "$BRAMOR_PODPIS_MODUL" ] || odmowa "the PKCS#11 module BRAMOR_PODPIS_MODUL names, $BRAMOR_PODPIS_MODUL, cannot be read."
        [ -r "$BRAMOR_PODPIS_CERT" ] || odmowa "the certificate chain BRAMOR_PODPIS_CERT names, $BRAMOR_PODPIS_CERT, cannot be read."
        [ "${BRAMOR_PODPIS_KLUCZ#pkcs11:}" != "$BRAMOR_PODPIS_KLUCZ" ] ||
            odmowa "BRAMOR_PODPIS_KLUCZ is not a pkcs11: URI (pkcs11:token=...;object=...;type=private)."
        pinZTerminala
        tajne=$BRAMOR_PODPIS_PIN
        klucz=(-pkcs11module "$BRAMOR_PODPIS_MODUL" -key "$BRAMOR_PODPIS_KLUCZ" -certs "$BRAMOR_PODPIS_CERT")
        ;;
    pfx)
        [ -f "$BRAMOR_PODPIS" ] && [ -r "$BRAMOR_PODPIS" ] ||
            odmowa "the file BRAMOR_PODPIS names, $BRAMOR_PODPIS, cannot be read."
        tajne=${BRAMOR_PODPIS_HASLO:-}
        [ -n "$tajne" ] || odmowa "BRAMOR_PODPIS_HASLO, the .pfx's password, is not set or is empty."
        klucz=(-pkcs12 "$BRAMOR_PODPIS")
        ;;
    *) odmowa "no key to sign with: BRAMOR_PODPIS_MODUL, BRAMOR_PODPIS_KLUCZ and BRAMOR_PODPIS_CERT for a token, or BRAMOR_PODPIS for a .pfx." ;;
    esac
}

# osslsigncode's and OpenSSL's words for what failed, as one sentence of ours.
powodPodpisu() {
    case $1 in
    *"did not end within"*) echo "the time-stamping server BRAMOR_PODPIS_CZAS names, ${BRAMOR_PODPIS_CZAS:-}, did not answer within ${BRAMOR_PODPIS_LIMIT:-120} s; check the address, or try again once it answers." ;;
    *"PIN incorrect"* | *"PIN_LEN_RANGE"*) echo "the token refused the PIN." ;;
    *"PIN locked"*) echo "the token's PIN is locked; unlock it with the token's own tool." ;;
    *"Unable to load module"* | *"Unable to load PKCS#11 module"*) echo "the PKCS#11 module $BRAMOR_PODPIS_MODUL does not load." ;;
    *"key values mismatch"*) echo "the certificate in BRAMOR_PODPIS_CERT is not the certificate of the key BRAMOR_PODPIS_KLUCZ names." ;;
    *"private key was not found"*) echo "the token has no key that BRAMOR_PODPIS_KLUCZ names." ;;
    *"PKCS12_parse"* | *"mac verify failure"* | *"Failed to parse PKCS#12"*) echo "the .pfx does not open with BRAMOR_PODPIS_HASLO (a wrong password, or not a .pfx)." ;;
    *BIO_connect* | *"Connection refused"* | *"HTTP failure"* | *"RFC 3161 timestamping failed"* | *"Could not resolve"* | *"timed out"*)
        echo "the time-stamping server BRAMOR_PODPIS_CZAS names, ${BRAMOR_PODPIS_CZAS:-}, gave no timestamp; check the address, or try again once it answers." ;;
    *"certificate has expired"*) echo "the signing certificate has expired." ;;
    *"unable to get local issuer certificate"* | *"self-signed certificate"* | *"self signed certificate"*)
        echo "the signing certificate's chain does not lead to a root in ${korzen:-$(korzenPodpisu)}; for a private CA, set BRAMOR_PODPIS_KORZEN (in the workflow the variable BRAMOR_PODPIS_KORZEN_PEM) to its root." ;;
    *) echo "osslsigncode: $(printf '%s\n' "$1" | grep -m 1 -E '^Failed .|rror' || printf '%s\n' "$1" | head -n 1)" ;;
    esac
}

# Signs IN into OUT with the key, SHA-256, the product's name and the site's address in the signature, and the
# timestamp where one is set. Its status is osslsigncode's; what it said is in $wynik.
podpiszPlik() {
    local czas=()
    [ -n "${BRAMOR_PODPIS_CZAS:-}" ] && czas=(-ts "$BRAMOR_PODPIS_CZAS")
    rm -f "$2"
    wynik=$(limit "${BRAMOR_PODPIS_LIMIT:-120}" osslsigncode sign "${klucz[@]}" -readpass <(printf '%s' "$tajne") -h sha256 -n Bramor -i "$3" \
        "${czas[@]}" -in "$1" -out "$2" 2>&1)
}

# The key's certificate, PEM, on standard output: the .pfx's own (its key's), or the chain's first.
certyfikatPodpisu() {
    if [ "$(rodzajPodpisu)" = pkcs11 ]; then
        openssl x509 -in "$BRAMOR_PODPIS_CERT"
    else
        # OpenSSL 3 reads an old .pfx (RC2-40) with its legacy provider only.
        openssl pkcs12 -in "$BRAMOR_PODPIS" -clcerts -nokeys -passin fd:3 3< <(printf '%s' "$tajne") 2>/dev/null ||
            openssl pkcs12 -legacy -in "$BRAMOR_PODPIS" -clcerts -nokeys -passin fd:3 3< <(printf '%s' "$tajne")
    fi | openssl x509
}

# The signing material, checked before anything is built: the key's certificate (the .pfx opens with its
# password) is for code signing and valid for 30 days more; the key opens (its module, its PIN) and is the
# certificate's. It signs a small script to find out, with the key the release will use. One sentence on a
# refusal.
sprawdzPodpis() {
    kluczPodpisu
    # In a subshell, whose end (a refusal's too) removes its folder.
    (
        p=$(mktemp -d)
        trap 'rm -rf "$p"' EXIT
        sprawdzWFolderze "$p"
    ) || exit 1
}
sprawdzWFolderze() {
    local p=$1 koniec
    if ! certyfikatPodpisu >"$p/cert.pem" 2>/dev/null; then
        [ "$(rodzajPodpisu)" = pfx ] &&
            odmowa "the .pfx does not open with BRAMOR_PODPIS_HASLO (a wrong password, or not a .pfx)."
        odmowa "the first certificate in BRAMOR_PODPIS_CERT cannot be read."
    fi
    koniec=$(openssl x509 -in "$p/cert.pem" -noout -enddate | cut -d= -f2)
    openssl x509 -in "$p/cert.pem" -noout -checkend 0 >/dev/null ||
        odmowa "the signing certificate expired on $koniec."
    openssl x509 -in "$p/cert.pem" -noout -checkend $((30 * 24 * 3600)) >/dev/null ||
        odmowa "the signing certificate ends on $koniec, within 30 days; renew it before releasing."
    openssl x509 -in "$p/cert.pem" -noout -ext extendedKeyUsage 2>/dev/null | grep -q "Code Signing" ||
        odmowa "the signing certificate is not for code signing (no Code Signing in its extended key usage)."
    printf 'Write-Output Bramor\r\n' >"$p/proba.ps1"
    BRAMOR_PODPIS_CZAS='' podpiszPlik "$p/proba.ps1" "$p/podpisana.ps1" https://example.invalid ||
        odmowa "the signing key cannot sign: $(powodPodpisu "$wynik")"
    # The chain, as players' PCs will check it: against the root a release is verified with.
    korzen=$(korzenPodpisu)
    wynik=$(osslsigncode verify -CAfile "$korzen" -in "$p/podpisana.ps1" 2>&1) ||
        odmowa "the signing key's probe signature does not verify: $(powodPodpisu "$wynik")"
}

# The roots a signed release is verified against: BRAMOR_PODPIS_KORZEN (a private CA's root, or a test's), or
# the system's trusted ones.
korzenPodpisu() {
    echo "${BRAMOR_PODPIS_KORZEN:-/etc/ssl/certs/ca-certificates.crt}"
}
