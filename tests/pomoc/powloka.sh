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

# npmZainstaluj FOLDER PACKAGE...: the packages from the npm registry into FOLDER; where npm fails (no
# registry, a certificate it refuses), the test fails at once with npm's own cause in one line, not at CTest's
# limit after npm's retries.
npmZainstaluj() {
    _gdzie=$1
    shift
    mkdir -p "$_gdzie"
    if ! npm install --prefix "$_gdzie" --no-audit --no-fund --fetch-retries=1 --fetch-timeout=60000 \
        --loglevel=error "$@" >"$_gdzie/npm.log" 2>&1; then
        blad "npm could not install $*: $(sed -n 's/^npm \(ERR!\|error\) //p' "$_gdzie/npm.log" |
            grep -v -e '^ *$' -e 'complete log' | head -n 2 | paste -sd ' ' -)"
    fi
}
