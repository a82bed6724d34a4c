#!/bin/sh
# Configuring with a site address that is not an https root address without a trailing slash must stop.
# Usage: strona.sh SOURCES FOLDER
set -u
cd "$1"
for zla in 'https://gra.example.pl/' 'http://gra.example.pl' 'https://gra.example.pl/gra' \
           'https://gra.example.pl" --x' 'gra.example.pl' ''; do
    rm -rf "$2"
    if wynik=$(cmake --preset release -B "$2" -DBRAMOR_STRONA="$zla" 2>&1); then
        echo "accepted: '$zla'"; exit 1
    fi
    case "$wynik" in *"BRAMOR_STRONA must be the https address"*) ;; *) echo "no clear message for '$zla'"; exit 1 ;; esac
done
rm -rf "$2"
echo "every bad address refused"
