# Sourced by the shell tests (sh and bash alike): how a test fails, the check that a command is refused, and
# the clean-up that runs however the test ends.

# blad MESSAGE: the test fails, saying so.
blad() {
    echo "FAILED: $*"
    exit 1
}

# nieprzechodzi WHAT COMMAND...: the command must fail (a broken copy for a validator, a refused input); the
# test fails, naming WHAT, when it passes.
nieprzechodzi() {
    _co=$1
    shift
    if "$@" >/dev/null 2>&1; then blad "$_co"; fi
}

# sprzataj COMMAND: run when the test ends, however it ends (an error, Ctrl-C, CTest ending it), the last given
# first.
_sprzatanie=:
sprzataj() {
    _sprzatanie="$1; $_sprzatanie"
}
trap 'eval "$_sprzatanie"' EXIT
trap 'exit 130' INT TERM
