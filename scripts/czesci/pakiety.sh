# Sourced by the build and test scripts: installs the Debian packages that are missing, and nothing else.
source "$(dirname "${BASH_SOURCE[0]}")/odmowy.sh"
doinstalowania() {
    local brak=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || brak+=("$p")
    done
    [ ${#brak[@]} -eq 0 ] && return 0
    echo "Installing: ${brak[*]}"
    local sudo
    sudo=$(jakoRoot "apt-get install ${brak[*]}") || exit 1
    aptGet "$sudo" update -q
    aptGet "$sudo" install -y -q --no-install-recommends "${brak[@]}"
}

# How a package is installed here: nothing as root, "sudo" for a user who has it; for one who has not, a
# sentence naming what to run as root (the command given), and a failure.
jakoRoot() {
    if [ "$(id -u)" -eq 0 ]; then
        echo
    elif command -v sudo >/dev/null 2>&1; then
        echo sudo
    else
        echo "Refused: packages are missing and this user has no sudo; as root, run: $1" >&2
        return 1
    fi
}

# apt-get, through sudo where given, with its own error line as the one sentence when it fails.
aptGet() {
    local sudo=$1
    shift
    zdaniem "apt-get $1" '^(E|W): ' ${sudo:+$sudo} env DEBIAN_FRONTEND=noninteractive apt-get "$@"
}

PAKIETY_BUDOWY=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
PAKIETY_PODPISU=(libengine-pkcs11-openssl)
# osslsigncode 2.9, from bookworm-backports, wherever Bramor is signed or its signing is tested: bookworm's own
# 2.5 cannot read a .pfx encrypted with RC2-40 (older OpenSSL's default), and names a PKCS#11 engine otherwise.
OSSLSIGNCODE=2.9
doinstalowaniaPodpisu() {
    doinstalowania "${PAKIETY_PODPISU[@]}"
    case $(dpkg-query -W -f='${Version}' osslsigncode 2>/dev/null) in "$OSSLSIGNCODE"*) return 0 ;; esac
    local sudo
    sudo=$(jakoRoot "apt-get install -t bookworm-backports osslsigncode (with bookworm-backports in apt's sources)") || exit 1
    if ! apt-cache madison osslsigncode 2>/dev/null | grep -q "| *$OSSLSIGNCODE"; then
        echo "deb http://deb.debian.org/debian bookworm-backports main" |
            ${sudo:+$sudo} tee /etc/apt/sources.list.d/bookworm-backports.list >/dev/null
        aptGet "$sudo" update -q
    fi
    echo "Installing: osslsigncode $OSSLSIGNCODE from bookworm-backports"
    aptGet "$sudo" install -y -q --no-install-recommends -t bookworm-backports osslsigncode
}
PAKIETY_TESTOW=(wine wine64 googletest libgtest-dev python3 git unicode-data g++ openssl xvfb x11-utils strace nodejs
    uidmap softhsm2 opensc "${PAKIETY_PODPISU[@]}")
# npm comes with nodejs where that is NodeSource's; Debian's own nodejs needs its npm package.
command -v npm >/dev/null 2>&1 || PAKIETY_TESTOW+=(npm)
PAKIETY_OBRAZKOW=(fonts-wine)
