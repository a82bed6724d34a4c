#!/bin/sh
# The stages need no Windows: each of their files compiles with the machine's own compiler, seeing the headers
# of its own layer and those below it, and nothing else. (The rules do more: they are built and tested natively.)
# Usage: natywnie.sh SOURCES BUILD-FOLDER FILE... (the build folder holds the generated headers); the warnings
# are the build's own.
set -eu
zrodla=$1 budowa=$2
shift 2
for plik in "$@"; do
    c++ -std=c++20 -Wall -Wextra -Werror -Wno-missing-field-initializers -fsyntax-only -I"$zrodla/src/etapy" \
        -I"$zrodla/src/system" -I"$zrodla/src/reguly" -I"$budowa" -I"$budowa/src/etapy" "$plik"
done
echo "$# files compile natively"
