#!/bin/sh
# Builds Bramor.exe again in a folder of its own and compares it byte for byte with the one under test.
# Usage: powtarzalnosc.sh SOURCES FOLDER STRONA EXE
set -eu
rm -rf "$2"
cd "$1"
cmake --preset release -B "$2" -DBRAMOR_STRONA="$3" >/dev/null
cmake --build "$2" --target Bramor >/dev/null
cmp "$2/Bramor.exe" "$4"
echo "Bramor.exe built twice: the same $(stat -c %s "$4") bytes"
rm -rf "$2"
