# Sourced by the build and test scripts: installs the Debian packages that are missing, and nothing else.
doinstalowania() {
    local brak=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || brak+=("$p")
    done
    [ ${#brak[@]} -eq 0 ] && return 0
    echo "Installing: ${brak[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${brak[@]}"
}

PAKIETY_BUDOWY=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
PAKIETY_PODPISU=(osslsigncode)
PAKIETY_TESTOW=(wine wine64 googletest libgtest-dev python3 git unicode-data g++ osslsigncode openssl xvfb x11-utils strace nodejs
    uidmap)
# npm comes with nodejs where that is NodeSource's; Debian's own nodejs needs its npm package.
command -v npm >/dev/null 2>&1 || PAKIETY_TESTOW+=(npm)
PAKIETY_OBRAZKOW=(imagemagick fonts-wine)
