#!/bin/sh
# The rules and the stages need no Windows: each of their files compiles with the machine's own compiler.
# Usage: natywnie.sh BUILD-FOLDER FILE... (the build folder holds the generated headers); the warnings are
# the build's own.
set -eu
budowa=$1
shift
for plik in "$@"; do
    c++ -std=c++20 -Wall -Wextra -Werror -Wno-missing-field-initializers -fsyntax-only -Isrc -I"$budowa" "$plik"
done
echo "$# files compile natively"
