# The kit for Windows itself, run under Wine from a pristine prefix through its own runner, as a maintainer's
# Windows would run it: the prefix is new, with the null driver standing in for a screen, and the Windows build
# of PowerShell placed where Windows keeps Windows PowerShell (Wine's own stand-in for it out of the way);
# nothing else from this side but starting the runner. First without the switch that allows a machine that is
# not disposable (refused, with a reason), then with it: every test program passes, and the summary says so.
# Two such prefixes each run half of every program's tests (the runner's -Czesc), side by side: the
# end-to-end tests take their turns within a prefix, and two prefixes halve the wait.
# It runs in the background (it mostly waits for the engine); "osobno.sh wynik FOLDER" waits for its result.
# Usage: zestaw.sh SOURCES BUILD FOLDER POWERSHELL
set -eu
zrodla=$1 budowa=$2 folder=$3 powershell=$4
rm -rf "$folder"
mkdir -p "$folder"
setsid bash -c '
    set -u
    zrodla=$1 budowa=$2 folder=$3 powershell=$4
    cd "$zrodla"
    . scripts/wine.sh
    zakoncz() { for n in 1 2; do WINEPREFIX=$folder/wine$n "$wineserver" -k 2>/dev/null; done; }
    blad() { echo "FAILED: $*"; zakoncz; echo 1 >"$folder/kod"; exit 1; }
    # A pristine prefix with the null driver, PowerShell where Windows keeps it and the kit at C:\zestaw.
    prefiks() (
        export WINEPREFIX=$folder/wine$1
        utworzPrefiksWine
        "$wine" reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d null /f >/dev/null 2>&1
        # The desktop process keeps the driver it started with: the server and all it holds go first.
        "$wineserver" -k 2>/dev/null || true
        "$wineserver" -w
        v1=$WINEPREFIX/drive_c/windows/system32/WindowsPowerShell/v1.0
        rm -f "$v1/powershell.exe"
        cp -r "$powershell"/. "$v1/"
        scripts/zestaw --z-budowy "$budowa" "$WINEPREFIX/drive_c/zestaw" >"$folder/zestaw$1.txt"
    )
    # PowerShell needs a console, which Wine gives a program started from a terminal: a pseudo-terminal here.
    uruchom() { script -qec "set -f; $wine cmd /c C:\\\\zestaw\\\\Bramor-testy\\\\uruchom.cmd $*" /dev/null </dev/null; }
    czysty() { sed "s/\x1b\[[0-9;?]*[A-Za-z]//g; s/\x1b\][^\x07]*\x07//g" | tr -d "\r\n"; }

    prefiks 1 & p1=$!
    prefiks 2 & p2=$!
    wait $p1 && wait $p2 || blad "the prefixes or the kit could not be laid out"
    cat "$folder/zestaw1.txt"

    (export WINEPREFIX=$folder/wine1; unset GITHUB_ACTIONS TF_BUILD; uruchom -Wyniki C:\\\\wyniki-odmowa) \
        >"$folder/odmowa.txt" 2>&1 && blad "the runner ran on a machine that is not disposable"
    czysty <"$folder/odmowa.txt" | grep -q "Refused: these tests replace.*Windows Sandbox" ||
        blad "refused without its reason: $(czysty <"$folder/odmowa.txt")"
    echo "without the switch: $(czysty <"$folder/odmowa.txt" | grep -o "Refused: .*")"

    poczatek=$(date +%s)
    # The never-ending script has a background run of its own in the suite (osobno.sh): not twice.
    for n in 1 2; do
        (export WINEPREFIX=$folder/wine$n; kod=0
         uruchom -Jednorazowy -Pomin Zawieszony.* -Czesc $n/2 -Wyniki C:\\\\wyniki >"$folder/przebieg$n.txt" 2>&1 ||
             kod=$?
         echo $kod >"$folder/kod$n") &
    done
    wait
    zakoncz
    wynik=0
    for n in 1 2; do
        wyniki=$folder/wine$n/drive_c/wyniki
        echo "part $n of 2: $(head -n 1 "$wyniki/podsumowanie.txt" 2>/dev/null | tr -d "\r")"
        tail -n +2 "$wyniki/podsumowanie.txt" 2>/dev/null | tr -d "\r"
        cat "$wyniki/czasy.txt" 2>/dev/null || true
        # What failed, as GoogleTest said it.
        grep -a -h -A12 ": Failure\|^\[  FAILED  \]" "$wyniki"/testy_*.txt 2>/dev/null | tr -d "\r" | head -n 200
        [ "$(cat "$folder/kod$n")" = 0 ] || { echo "part $n: the runner ended with $(cat "$folder/kod$n")"; wynik=1; }
        head -n 1 "$wyniki/podsumowanie.txt" 2>/dev/null | tr -d "\r" | grep -Eq "^[1-9][0-9]* passed, 0 failed" ||
            { echo "part $n: no summary of a clean run"; tail -c 2000 "$folder/przebieg$n.txt"; wynik=1; }
    done
    echo "the kit: $(du -sk "$folder/wine1/drive_c/zestaw/Bramor-testy" | cut -f1) KiB unpacked, zip $(stat -c %s "$folder/wine1/drive_c/zestaw/Bramor-testy.zip") bytes; its run in two parts side by side $(( $(date +%s) - poczatek )) s"
    echo $wynik >"$folder/kod"
' bash "$zrodla" "$budowa" "$folder" "$powershell" </dev/null >"$folder/wynik" 2>&1 &
echo "started in $folder"
