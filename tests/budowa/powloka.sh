# Sourced by the shell tests: what every one of them uses. blad MESSAGE: the test fails, with that message.
blad() {
    echo "FAILED: $*"
    exit 1
}
