# Sourced by the build and release scripts, in the checkout's root: their refusals, each one sentence on
# standard error, "Refused: " first.
odmowa() {
    echo "Refused: $*" >&2
    exit 1
}

# zdaniem WHAT PATTERN COMMAND...: the command, its output kept aside; where it fails, refused with "WHAT failed: "
# and the tool's own cause: the last line of its output that matches PATTERN (an extended regular expression),
# else its last line.
zdaniem() {
    local co=$1 wzor=$2 log powod
    shift 2
    log=$(mktemp)
    if "$@" >"$log" 2>&1; then
        rm -f "$log"
        return 0
    fi
    powod=$(grep -E "$wzor" "$log" | tail -n 1 || true)
    [ -n "$powod" ] || powod=$(tail -n 1 "$log")
    rm -f "$log"
    odmowa "$co failed: $(sed 's/^ *//' <<<"$powod")"
}

# The site's address by the configuration's own rule (cmake/strona.cmake), before CMake sees it: CMake would
# keep a refused address in its cache, and the next build without one would fail on it too. The rule's
# sentence, after `kto` where given ("the repository variable").
sprawdzStrone() {
    local adres=$1 kto=${2:+$2 } zasada
    zasada=$(cmake "-DBRAMOR_STRONA=$adres" -P cmake/strona.cmake 2>&1) ||
        odmowa "$kto$(printf '%s\n' "$zasada" | sed -n 's/^  //p' | paste -sd ' ')"
}

# A release is made from a git checkout, which git trusts even when another user owns it (a hosted runner's
# container runs as root over the runner's own checkout, and git would refuse it as of "dubious ownership").
# Trusting it adds nothing to running its scripts, which is what is being done. The setting goes through the
# environment, as a command line's would, so that every git these scripts start has it. Where git still
# refuses, the refusal is git's own words.
zaufajRepozytorium() {
    export GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=safe.directory GIT_CONFIG_VALUE_0="$(pwd)"
}
repozytorium() {
    zaufajRepozytorium
    command -v git >/dev/null || odmowa "a release is made from a git checkout, and git is not installed."
    local git_mowi
    git_mowi=$(git rev-parse --git-dir 2>&1 >/dev/null) ||
        odmowa "a release is made from a git checkout; git says: $(printf '%s\n' "$git_mowi" | head -n 1)"
}
