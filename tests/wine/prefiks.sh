#!/usr/bin/env bash
# The prefix that the suite's tests of Bramor.exe from the Linux side share (the signed copy's run, the traced
# refresh): made fresh by the CTest fixture that the tests needing it require, with the null driver. Its server
# ends with the script; each test that runs programs in it starts one of its own.
# Usage: prefiks.sh SOURCES PREFIX
set -euo pipefail
cd "$1"
. scripts/wine.sh
export WINEPREFIX=$2
trap zakonczWine EXIT
nowyPrefiksWine czysty
