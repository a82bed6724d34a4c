#!/bin/sh
# The stages need no Windows: each of their files compiles with the machine's own compiler, seeing the headers
# of its own layer and those below it, and nothing else. (The rules do more: they are built and tested natively.)
# Usage: natywnie.sh SOURCES BUILD-FOLDER WARNINGS FILE... (the build folder holds the generated headers;
# WARNINGS, the build's own, as CMake hands them over, in one argument)
set -eu
zrodla=$1 budowa=$2 ostrzezenia=$3
shift 3
for plik in "$@"; do
    # shellcheck disable=SC2086 # the warnings are several options
    c++ -std=c++20 $ostrzezenia -fsyntax-only -I"$zrodla/src/etapy" \
        -I"$zrodla/src/system" -I"$zrodla/src/reguly" -I"$budowa" -I"$budowa/src/etapy" "$plik"
done
echo "$# files compile natively"
