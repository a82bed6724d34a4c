#!/usr/bin/env bash
# The kit for Windows itself (scripts/zestaw), run under Wine from a pristine prefix through its own runner, as
# Windows would run it: the prefix is new, with the null driver standing in for a screen, and the Windows build
# of PowerShell placed where Windows keeps Windows PowerShell (Wine's own stand-in for it out of the way);
# nothing else from this side but starting the runner. Four parts, each one CTest test with a prefix of its
# own, and each a quarter of every program's tests (GoogleTest's shards), so that they run side by side:
#   czesc        the kit unpacked at C:\zestaw as a maintainer would: the runner refuses without its switch, the
#                sandbox file is right for folders with any name Windows allows, and the first quarter passes
#                with the switch (-Jednorazowy -Czesc 1/4), with a release's file (-Wydanie, -Strona) through
#                its installation, game and removal tests;
#   piaskownica  Windows Sandbox rehearsed: a prefix whose user is WDAGUtilityAccount, the kit and the results
#                folder where the .wsb that piaskownica.ps1 wrote maps them (the kit read-only), a summary
#                left from an earlier run, and the .wsb's LogonCommand run as it is written, with no switch and
#                no CI variables: the second quarter and the timings pass, and the summary is this run's own;
#   resztaK      the kit unpacked at C:\zestaw, the K-th quarter (3 or 4) with the switch (-Jednorazowy -Czesc K/4);
#                the third also runs the kit's runner over programs that leave one running.
# The never-ending script's test has a CTest test of its own (prefiks.sh) and is left out of all three.
# A part that ends without its summary (out of its time, CTest's less half a minute, or any other way) names
# the test that was running, its program and how long it had run.
# Usage: zestaw.sh czesc|piaskownica|reszta3|reszta4 SOURCES BUILD FOLDER POWERSHELL [SECONDS]
set -euo pipefail
tryb=$1 zrodla=$2 budowa=$3 folder=$4 powershell=$5 limit=${6:-600}
cd "$zrodla"
. scripts/czesci/wine.sh
. tests/pomoc/powloka.sh
export WINEPREFIX=$folder/wine
sprzataj zakonczWine
sprzataj zakonczTlo
# PowerShell needs a console, which Wine gives a program started from a terminal: a pseudo-terminal here. No
# program runs past half a minute before the part's own time is out.
wKonsoli() {
    local zostalo=$((limit - SECONDS - 30))
    [ "$zostalo" -gt 0 ] || zostalo=1
    # In the background: timeout runs its command in a process group of its own, which a Ctrl-C does not reach.
    wTle timeout -k 5 "$zostalo" script -qec "$(printf '%q ' "$@")" /dev/null </dev/null
}
# The test that was running, from the output of each program: its last "[ RUN ]" line with no result after it.
coBieglo() {
    local f ostatni teraz
    teraz=$(date +%s)
    for f in "$wyniki"/testy_*.txt; do
        [ -f "$f" ] || continue
        ostatni=$(tr -d '\r' <"$f" | grep -a -E '^\[ *(RUN|OK|FAILED|SKIPPED) *\] ' | tail -n 1 || true)
        case $ostatni in
        "[ RUN      ] "*)
            echo "still running: $(basename "$f" .txt) ${ostatni#\[ RUN      \] }," \
                "for $((teraz - $(stat -c %Y "$f"))) s since its last line" ;;
        esac
    done
}
# Programs of this prefix still running, by the command lines Wine gives them, but for Wine's own and the
# runner's: what outlived the program that started it.
coZostalo() {
    local p wiersz
    for p in /proc/[0-9]*; do
        tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
        wiersz=$(tr '\0' ' ' 2>/dev/null <"$p/cmdline") || continue
        case $wiersz in "" | *wineserver* | *'\windows\'* | *uruchom* | "timeout "* | "script "*) continue ;; esac
        echo "still running: $wiersz(pid ${p#/proc/})"
    done
}
bezSterowania() { sed "s/\x1b\[[0-9;?]*[A-Za-z]//g; s/\x1b\][^\x07]*\x07//g" | tr -d "\r"; }
# The Unix path of a Windows one on drive C: of the prefix, each element matched without regard to case.
unixowa() {
    local s=$WINEPREFIX/drive_c e reszta=${1#[Cc]:\\}
    local IFS='\'
    for e in $reszta; do
        local znaleziony
        znaleziony=$(find "$s" -mindepth 1 -maxdepth 1 -iname "$e" -print -quit 2>/dev/null)
        s=${znaleziony:-$s/$e}
    done
    echo "$s"
}

# piaskownica.ps1 in the kit's folder given (a Windows path), as piaskownica.cmd starts it: the file only.
plikPiaskownicy() {
    wKonsoli "$wine" powershell.exe -NoProfile -NonInteractive -ExecutionPolicy Bypass -File "$1\piaskownica.ps1" \
        -BezStartu
}
# A sandbox file as Python's XML parser reads it: a line for each mapped folder (host, sandbox, read-only, by
# tabs), then the logon command. It fails on a file that is not XML or not declared UTF-8.
czytajWsb() {
    python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
surowy = open(sys.argv[1], "rb").read()
if not (surowy.startswith(b"<?xml") and b'encoding="utf-8"' in surowy.split(b"?>")[0]):
    sys.exit("no UTF-8 declaration")
k = ET.fromstring(surowy)
for f in k.iter("MappedFolder"):
    print(f.findtext("HostFolder"), f.findtext("SandboxFolder"), f.findtext("ReadOnly"), sep="\t")
print(k.findtext("LogonCommand/Command"))
PY
}
pulpit='C:\Users\WDAGUtilityAccount\Desktop'

rm -rf "$folder"
mkdir -p "$folder"
# Wine names the profile after the Unix user when it makes the prefix.
[ "$tryb" = piaskownica ] && export USER=WDAGUtilityAccount
bash tests/wine/prefiks.sh bez czysty "$WINEPREFIX"
v1=$WINEPREFIX/drive_c/windows/system32/WindowsPowerShell/v1.0
rm -f "$v1/powershell.exe"
cp -r "$powershell"/. "$v1/"
unset GITHUB_ACTIONS TF_BUILD

# The kit unpacked as a maintainer would, its refusals and its sandbox file, then the first quarter with a
# release's file.
czesc() {
    scripts/zestaw --z-budowy "$budowa" "$WINEPREFIX/drive_c/zestaw"
    runner='C:\zestaw\Bramor-testy\uruchom.cmd'
    wKonsoli "$wine" cmd /c "$runner" -Wyniki 'C:\wyniki-odmowa' >"$folder/odmowa.txt" 2>&1 &&
        blad "the runner ran on a machine that is not disposable"
    bezSterowania <"$folder/odmowa.txt" | tr -d '\n' | grep -q "Refused: these tests replace.*Windows Sandbox" ||
        blad "refused without its reason: $(bezSterowania <"$folder/odmowa.txt")"
    echo "without the switch: refused, with its reason"

    # The sandbox file for folders a browser or a maintainer may name so: each parsed by Python's XML
    # parser, each mapped folder the real one. piaskownica.cmd hands the script its own folder as it is.
    for nazwa in 'users\Paweł Gęślą\Pobrane\Bramor-testy (1)' "a & b\\100% gotowe!\\O'Brien"; do
        k=$(unixowa "C:\\$nazwa")
        mkdir -p "$(dirname "$k")"
        cp -al "$WINEPREFIX/drive_c/zestaw/Bramor-testy" "$k"
        plikPiaskownicy "C:\\$nazwa" >"$folder/wsb.txt" 2>&1 ||
            blad "piaskownica.ps1 in C:\\$nazwa: $(bezSterowania <"$folder/wsb.txt")"
        obok="C:\\$(dirname "${nazwa//\\//}" | tr / '\\')\\Bramor-wyniki"
        oczekiwane=$(printf '%s\t%s\t%s\n' "C:\\$nazwa" "$pulpit\\zestaw" true "$obok" "$pulpit\\wyniki" false
            echo "cmd.exe /c $pulpit\\zestaw\\uruchom.cmd -Wyniki $pulpit\\wyniki")
        wsb=$(czytajWsb "$k/Bramor-testy.wsb") || blad "the sandbox file written in C:\\$nazwa: $wsb"
        [ "$wsb" = "$oczekiwane" ] || blad "the sandbox file written in C:\\$nazwa: $wsb, not $oczekiwane"
        echo "sandbox file right in C:\\$nazwa"
    done
    # Opened inside Explorer's view of the zip, the script is alone: it says what to do, and writes nothing.
    mkdir -p "$WINEPREFIX/drive_c/sam"
    cp zestaw/piaskownica.ps1 "$WINEPREFIX/drive_c/sam/"
    plikPiaskownicy 'C:\sam' >"$folder/sam.txt" 2>&1 && blad "an incomplete kit was not refused"
    bezSterowania <"$folder/sam.txt" | tr -d '\n' | grep -q "Extract the whole zip" ||
        blad "an incomplete kit refused without its reason: $(bezSterowania <"$folder/sam.txt")"
    [ ! -e "$WINEPREFIX/drive_c/sam/Bramor-testy.wsb" ] || blad "an incomplete kit got a sandbox file"

    wyniki=$WINEPREFIX/drive_c/wyniki
    kod=0
    # A release's file beside the kit, as the release workflow hands it over: another copy of the launcher, with
    # the address it was built with.
    mkdir -p "$WINEPREFIX/drive_c/wydanie"
    cp "$budowa/Bramor.exe" "$WINEPREFIX/drive_c/wydanie/Bramor.exe"
    wKonsoli "$wine" cmd /c "$runner" -Jednorazowy -Pomin 'Zawieszony.*' -Czesc 1/4 -Wyniki 'C:\wyniki' \
        -Wydanie 'C:\wydanie\Bramor.exe' -Strona "$(cat "$budowa/strona.txt")" >"$folder/przebieg.txt" 2>&1 || kod=$?
}

# A later quarter (the mode's last digit), from the kit unpacked, with the switch.
reszta() {
    scripts/zestaw --z-budowy "$budowa" "$WINEPREFIX/drive_c/zestaw"
    wyniki=$WINEPREFIX/drive_c/wyniki
    kod=0
    wKonsoli "$wine" cmd /c 'C:\zestaw\Bramor-testy\uruchom.cmd' -Jednorazowy -Pomin 'Zawieszony.*' -Czesc "${tryb#reszta}/4" \
        -Wyniki 'C:\wyniki' >"$folder/przebieg.txt" 2>&1 || kod=$?
}

# Windows Sandbox rehearsed: the sandbox file's mapped folders and logon command, the second quarter and the
# timings.
piaskownica() {
    # The maintainer's side: the kit unpacked, and the sandbox file written beside it.
    scripts/zestaw --z-budowy "$budowa" "$WINEPREFIX/drive_c/Pobrane"
    plikPiaskownicy 'C:\Pobrane\Bramor-testy' >"$folder/wsb.txt" 2>&1 ||
        blad "piaskownica.ps1: $(bezSterowania <"$folder/wsb.txt")"
    # The sandbox's side, as the file lays it out: each mapped folder where it says, read-only where it says.
    wsb=$(czytajWsb "$WINEPREFIX/drive_c/Pobrane/Bramor-testy/Bramor-testy.wsb") || blad "the sandbox file: $wsb"
    polecenie=$(tail -n 1 <<<"$wsb")
    while IFS=$'\t' read -r host piaskownica tylkoDoOdczytu; do
        h=$(unixowa "$host")
        mkdir -p "$h"
        cel=$(unixowa "$piaskownica")
        mkdir -p "$(dirname "$cel")"
        ln -s "$h" "$cel"
        if [ "$tylkoDoOdczytu" = true ]; then chmod -R a-w "$h"; else wyniki=$h; fi
    done < <(head -n -1 <<<"$wsb")
    [ -n "$polecenie" ] && [ -n "${wyniki:-}" ] || blad "the sandbox file maps no results folder or has no command"
    # What an earlier sandbox left in the results folder.
    echo "99 passed, 0 failed, 0 skipped" >"$wyniki/podsumowanie.txt"
    # The second quarter of every program's tests: GoogleTest's own variables, which the runner passes on.
    kod=0
    read -ra slowa <<<"$polecenie"
    GTEST_TOTAL_SHARDS=4 GTEST_SHARD_INDEX=1 GTEST_FILTER='-Zawieszony.*' wKonsoli "$wine" "${slowa[@]}" \
        >"$folder/przebieg.txt" 2>&1 || kod=$?
    chmod -R u+w "$WINEPREFIX/drive_c/Pobrane"
    grep -q "^99 passed" "$wyniki/podsumowanie.txt" 2>/dev/null && blad "the summary is the earlier run's"
    # The timings ran last, their first starts with the real script: nothing of theirs is left installed.
    [ ! -e "$(unixowa "$pulpit")/Bramor.lnk" ] || blad "the timings left a shortcut on the Desktop"
    ! "$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Bramor' >/dev/null 2>&1 ||
        blad "the timings left the uninstall entry"
}

case $tryb in czesc | piaskownica) "$tryb" ;; reszta3 | reszta4) reszta ;; *) blad "no mode \"$tryb\": czesc, piaskownica, reszta3 or reszta4" ;; esac

echo "summary: $(head -n 1 "$wyniki/podsumowanie.txt" 2>/dev/null | tr -d '\r')"
tail -n +2 "$wyniki/podsumowanie.txt" 2>/dev/null | tr -d '\r' || true
cat "$wyniki/czasy.txt" 2>/dev/null || true
# What failed, as GoogleTest said it; and each skip, with its reason.
grep -a -h -A12 ": Failure\|^\[  FAILED  \]" "$wyniki"/testy_*.txt 2>/dev/null | tr -d '\r' | head -n 200 || true
grep -a -h -B1 "^\[  SKIPPED \] .*ms)" "$wyniki"/testy_*.txt 2>/dev/null | tr -d '\r' | grep -v "^--" || true
if [ "$kod" != 0 ] || ! [ -s "$wyniki/podsumowanie.txt" ]; then
    tail -c 3000 "$folder/przebieg.txt" | bezSterowania
    coBieglo
    coZostalo
    [ "$kod" != 124 ] || blad "the runner was ended after $((limit - 30)) s, the part's time less half a minute"
    [ "$kod" = 0 ] || blad "the runner ended with $kod"
fi
head -n 1 "$wyniki/podsumowanie.txt" | tr -d '\r' | grep -Eq "^[1-9][0-9]* passed, 0 failed" ||
    blad "no summary of a clean run"
if [ "$tryb" = czesc ]; then
    # The paths a player takes, each one test, listed here on their own: the runner's list must run these.
    wydania=(Silnik.FirstStart Silnik.ASecondStart SilnikUsuwanie.YesTakes Gra.EdgeGets Gra.WithoutABrowserTheDefaultHandler)
    [ "$(grep -c "<testcase" "$wyniki/testy_wydania.xml" 2>/dev/null)" = ${#wydania[@]} ] ||
        blad "the release's file did not go through exactly its ${#wydania[@]} tests"
    for t in "${wydania[@]}"; do
        grep -q "<testcase name=\"${t#*.}[^\"]*\"[^>]* classname=\"${t%%.*}\"" "$wyniki/testy_wydania.xml" ||
            blad "the release's file did not go through $t"
    done
fi

# The runner's check of what outlives a program, on programs that leave something: a kit of the real runner
# and leftovers' finder, with zostawia.exe as its test programs (one leaves its own child, one a program of
# its folder that no parent links to it). Each is named "left running", counted a failure and ended, and the
# run goes on to the next program. In the shortest part.
if [ "$tryb" = reszta3 ]; then
    p=$WINEPREFIX/drive_c/zostawia
    mkdir -p "$p"
    cp "$WINEPREFIX/drive_c/zestaw/Bramor-testy/"{uruchom.ps1,uruchom.cmd,pozostale.exe} "$p/"
    for nazwa in zostawia testy_jednostkowe testy_e2e testy_ekran; do cp "$budowa/tests/zostawia.exe" "$p/$nazwa.exe"; done
    wyniki=$WINEPREFIX/drive_c/wyniki-zostawia
    kod=0
    wKonsoli "$wine" cmd /c 'C:\zostawia\uruchom.cmd' -Jednorazowy -Czesc 1/2 -Wyniki 'C:\wyniki-zostawia' \
        >"$folder/zostawia.txt" 2>&1 || kod=$?
    podsumowanie=$(tr -d '\r' <"$wyniki/podsumowanie.txt" 2>/dev/null || true)
    [ "$kod" = 1 ] && [ "$(head -n 1 <<<"$podsumowanie")" = "3 passed, 2 failed, 0 skipped" ] &&
        grep -qE "^testy_jednostkowe: left running: testy_jednostkowe\.exe [0-9]+$" <<<"$podsumowanie" &&
        grep -qE "^testy_e2e: left running: zostawia\.exe [0-9]+$" <<<"$podsumowanie" ||
        blad "the runner over programs that leave one running (exit $kod): $podsumowanie $(bezSterowania <"$folder/zostawia.txt" | tail -n 5)"
    sleep 2
    # Only this run's: a process of this prefix (another suite's, another user's, have their own), each named
    # by its command line.
    zostale=$(coZostalo | grep -a -- '[-]-czekaj' || true)
    [ -z "$zostale" ] || blad "what the programs left is still running: $(paste -sd ';' <<<"$zostale")"
    echo "leftovers: $(tail -n +2 <<<"$podsumowanie" | paste -sd ';'), each ended"
fi
