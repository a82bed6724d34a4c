# Sourced by scripts/testuj and scripts/sprawdz, in the checkout's root: as root, the tests run as the
# ordinary user bramor-test (Wine run by root ignores read-only files, and a prefix is its owner's alone),
# on the one build both share.
uzytkownik=bramor-test

# The user, made where missing, with subordinate IDs for the release test's user namespace
# (tests/budowa/wydanie.sh) where useradd gave none; a checkout it cannot reach (below /root, say) is tested
# from a copy it can, which becomes the current folder, with its build where this checkout's would be.
uzytkownikTestow() {
    id "$uzytkownik" >/dev/null 2>&1 || useradd --create-home "$uzytkownik"
    if ! grep -q "^$uzytkownik:" /etc/subuid 2>/dev/null; then
        touch /etc/subuid /etc/subgid
        usermod --add-subuids 100000-165535 --add-subgids 100000-165535 "$uzytkownik"
    fi
    if ! runuser -u "$uzytkownik" -- test -r "$(pwd)/CMakeLists.txt"; then
        # One copy per checkout: two checkouts tested at once each have their own.
        local kopia
        kopia=/tmp/bramor-testy-zrodla-$(pwd | sha256sum | cut -c1-12)
        rm -rf "$kopia"
        mkdir -p "$kopia"
        tar --exclude=./build -cf - . | tar -C "$kopia" -xf -
        # The results where they would have been (CI keeps them from there).
        mkdir -p "$kopia/build"
        [ -e build ] || ln -s "$kopia/build" build
        cd "$kopia"
    fi
}

# Runs SCRIPT ARGUMENT... again as that user, over the build that user owns; it does not return.
jakoUzytkownikTestow() {
    mkdir -p build/testy
    chown -R "$uzytkownik" build/testy
    exec runuser -u "$uzytkownik" -- env HOME="/home/$uzytkownik" DOTNET_ROOT="${DOTNET_ROOT:-}" \
        bash "$(pwd)/$1" "${@:2}"
}
