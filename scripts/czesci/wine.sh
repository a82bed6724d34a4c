# Sourced by the test and benchmark scripts: a fresh Wine prefix in $WINEPREFIX with the null graphics driver
# (message boxes without a display), and one wineserver kept alive until the calling script ends.
# The prefix is made without Mono and Gecko (no prompts), but .NET programs (the real PowerShell) need mscoree
# when they run: with it disabled, Wine refuses their IL images. winedbg would hold a crashed process forever,
# and winemenubuilder would copy each new shortcut into the host's menus.
# Wine's own programs, named here once: wine64 itself, not the "wine" wrapper, which warns on every start
# when 32-bit Wine is absent (cmake/mingw-w64.cmake names it for CTest too).
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all WINEDLLOVERRIDES="mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
# .NET 10 maps its generated code twice (write xor execute). Under Wine 8 on some machines (seen on an AMD EPYC
# here) freeing such code crashed the real PowerShell with "Internal CLR error. (0x80131506)" whenever the
# script used a COM object; with the double mapping off it ran clean every time. The variable passes from here
# through the tests and Bramor.exe to the engine; Windows PowerShell 5.1 on a player's PC is not .NET 10.
# (README: Wine is not Windows.)
export DOTNET_EnableWriteXorExecute=0
unset DISPLAY WAYLAND_DISPLAY

# A fresh prefix in $WINEPREFIX, the one recipe for every prefix of the project: the null graphics driver
# (message boxes without a display), or with "x11" Wine's default driver on $DISPLAY; and with "czysty" nothing
# more (a pristine prefix, as a new Windows would be, whose first program starts the server); otherwise a server
# and a desktop kept up for the whole run. It sets no trap: a caller ends the server with zakonczWine.
nowyPrefiksWine() {
    local x11='' czysty='' a
    for a in "$@"; do
        case $a in x11) x11=1 ;; czysty) czysty=1 ;; esac
    done
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" rozruchWine "could not make the prefix" -i || return 1
    # A new prefix links the user's Desktop, Downloads, ... to the host's home: real folders instead, so that
    # what a test puts there stays in the prefix.
    local profil l
    for profil in "$WINEPREFIX"/drive_c/users/*/; do
        for l in "$profil"*; do
            if [ -L "$l" ]; then rm "$l" && mkdir "$l"; fi
        done
    done
    [ -n "$x11" ] ||
        $wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    # The desktop process keeps the driver it started with: the server and all it holds go first.
    $wineserver -k 2>/dev/null || true
    $wineserver -w
    [ -n "$czysty" ] && return 0
    # Away from the caller's output, which a pipe reading it would otherwise wait on for as long as it lives;
    # and persistent for 10 s only, so that a run ended by force (CTest's timeout kills what the test started,
    # the desktop's Notepad below among it) leaves no server behind for long.
    $wineserver -p10 </dev/null >/dev/null 2>&1
    # Wine's own services start with the first program and keep its standard handles: let that be this one,
    # not a test whose output CTest waits on.
    $wine wineboot >/dev/null 2>&1
    # The first program that opens a window starts the desktop process (explorer.exe /desktop), which inherits
    # that program's standard handles and lives until no program is left on the desktop: a test's output pipe
    # then stays open, and CTest waits for it. A window-owning program started here, quietly, keeps one desktop
    # alive for the whole run; the server's exit takes it down.
    setsid $wine notepad >/dev/null 2>&1 </dev/null &
    # On a display its window is a real one, shown whenever Notepad gets there: a test that had brought a
    # window of its own to the front by then would lose the front to it. Shown first, then.
    if [ -n "$x11" ]; then
        local n
        for n in $(seq 100); do
            xwininfo -root -children 2>/dev/null | grep -q Notepad && break
            sleep 0.1
        done
        [ "$n" -lt 100 ] || echo "Wine's Notepad never showed on $DISPLAY" >&2
    fi
    # Ready when a program starts and speaks; once, the first test program of a run ended at once, silently.
    for _ in 1 2 3 4 5; do
        [ "$($wine cmd /c echo gotowe 2>/dev/null | tr -d '\r')" = gotowe ] && return 0
        sleep 1
    done
    echo "Wine does not start programs in $WINEPREFIX" >&2
    return 1
}

# rozruchWine WHAT [ARGUMENT...]: Wine's wineboot in $WINEPREFIX, quiet; where it fails (a folder another user
# owns, say), "Wine WHAT" and Wine's own sentence reach the terminal. Its output goes to a file, not a pipe,
# which the services it starts would hold open.
rozruchWine() {
    local co=$1 mowi
    shift
    mowi=$(mktemp)
    if ! $wine wineboot "$@" >"$mowi" 2>&1 </dev/null; then
        echo "Wine $co $WINEPREFIX: $(grep -m 1 '^wine:' "$mowi" || tail -n 1 "$mowi")" >&2
        rm -f "$mowi"
        return 1
    fi
    rm -f "$mowi"
}

# Ends the prefix's server and everything running in it.
zakonczWine() {
    $wineserver -k 2>/dev/null || true
}

# Runs a command in the background and waits for it, its status the command's. A signal the caller traps
# (Ctrl-C, CTest ending the test) then runs the trap at once, not once the command has ended, which a command
# in a process group of its own (timeout's) or a Wine program would make it wait for; the trap ends the
# command with zakonczTlo.
wTle() {
    "$@" &
    tlo=$!
    wait "$tlo"
}
zakonczTlo() {
    [ -z "${tlo:-}" ] || kill "$tlo" 2>/dev/null || true
}

# A virtual X display of its own (Xvfb, WIDTHxHEIGHT, 1024x768 unless given) in $DISPLAY, for the tests and
# pictures that need pixels; its process in $xvfb, ended by zakonczEkran. The server picks the display itself
# (-displayfd), taking X's own locks, so that another run's display, a stale lock or two runs starting at once
# cost nothing; it is given a minute, as a loaded machine may need.
wlasnyEkran() {
    local numer n
    numer=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$numer" >/dev/null 2>"$numer.err" &
    xvfb=$!
    for _ in $(seq 600); do
        n=$(cat "$numer")
        [ -z "$n" ] || break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$n" ]; then
        echo "Xvfb did not start: $(tail -n 1 "$numer.err" 2>/dev/null)" >&2
        rm -f "$numer" "$numer.err"
        return 1
    fi
    rm -f "$numer" "$numer.err"
    export DISPLAY=":$n"
}
zakonczEkran() {
    kill "${xvfb:-}" 2>/dev/null || true
}
