#!/bin/sh
# The rules need no Windows: each of their files compiles with the machine's own compiler.
# Usage: natywnie.sh FILE...
set -eu
for plik in "$@"; do
    c++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only "$plik"
done
echo "$# files compile natively"
