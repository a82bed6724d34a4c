# Sourced by the release scripts, after scripts/czesci/odmowy.sh: what they share about a release's files.

# The Debian packages an SBOM names, each "name scope what-of-it-is-in-the-file"; the cross compiler's runtime
# libraries are linked statically (-static), so their packages are in the file as well as building it. A
# rebuild matches a release only where every one of them is installed here at the SBOM's version.
PAKIETY_SBOM=(
    "g++-mingw-w64-x86-64-posix required the C++ compiler; libstdc++, linked in"
    "gcc-mingw-w64-x86-64-posix required the C compiler; libgcc, linked in"
    "mingw-w64-x86-64-dev required the mingw-w64 runtime (CRT, winpthreads), linked in"
    "binutils-mingw-w64-x86-64 excluded the linker and the resource compiler"
    "cmake excluded the build system"
    "ninja-build excluded the build system"
)
NARZEDZIA_SBOM=()
for _p in "${PAKIETY_SBOM[@]}"; do NARZEDZIA_SBOM+=("${_p%% *}"); done
unset _p

# limit SECONDS COMMAND...: the command, ended when it runs longer (a server that accepts and never answers);
# then its status is 124 and standard error says so.
limit() {
    local s=$1 rc=0
    shift
    timeout -k 10 "$s" "$@" || rc=$?
    [ $rc != 124 ] && [ $rc != 137 ] || { echo "$1 did not end within $s s (no answer)" >&2; return 124; }
    return $rc
}

suma() { sha256sum "$1" | cut -d' ' -f1; }

# wlasnoscSbom SBOM NAME: the value of Bramor's property NAME in the SBOM (nothing when it has none).
wlasnoscSbom() {
    python3 -c 'import json, sys
for p in json.load(open(sys.argv[1]))["metadata"]["component"].get("properties", []):
    if p["name"] == sys.argv[2]:
        print(p["value"])' "$1" "$2" 2>/dev/null || true
}

# skladnikSbom SBOM PACKAGE: the version the SBOM records of that Debian package; fails when it names none.
skladnikSbom() {
    python3 -c 'import json, sys
w = [s["version"] for s in json.load(open(sys.argv[1])).get("components", []) if s.get("name") == sys.argv[2]]
sys.exit(0 if w and print(w[0]) is None else 1)' "$1" "$2" 2>/dev/null
}

# stronaPliku EXE: the site's address the launcher was built with, as its data holds it (one NUL-ended
# "https://..." string of the address's own characters); fails unless there is exactly one.
stronaPliku() {
    python3 -c 'import re, sys
d = open(sys.argv[1], "rb").read()
a = set(m.group(1).decode() for m in re.finditer(rb"(?<=\0)(https://[A-Za-z0-9.:-]+)(?=\0)", d))
sys.exit(0 if len(a) == 1 and print(a.pop()) is None else 1)' "$1"
}
