# Sourced by the release scripts, in the checkout's root: git trusts this checkout even when another user owns
# it (a hosted runner's container runs as root over the runner's own checkout, and git would refuse it as of
# "dubious ownership"). Trusting it adds nothing to running its scripts, which is what is being done. The
# setting goes through the environment, as a command line's would, so that every git these scripts start
# has it. Then the checkout is checked, and a refusal is git's own words.
export GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=safe.directory GIT_CONFIG_VALUE_0="$(pwd)"
if ! command -v git >/dev/null; then
    echo "Refused: a release is made from a git checkout, and git is not installed." >&2
    exit 1
fi
if ! git_mowi=$(git rev-parse --git-dir 2>&1 >/dev/null); then
    echo "Refused: a release is made from a git checkout; git says: $(printf '%s\n' "$git_mowi" | head -n 1)" >&2
    exit 1
fi
