# Runs Bramor's Windows tests from this folder: every test program with GoogleTest's XML output into the
# results folder, a one-line summary ("N passed, M failed") in podsumowanie.txt, the timings in czasy.txt; the
# exit code is 0 only when nothing failed. Windows PowerShell 5.1 or later.
# The tests write real shortcuts on the Desktop and in the Start menu, a real uninstall entry under
# HKEY_CURRENT_USER and a Bramor installation: on a machine that is not disposable they would replace the
# player's own. So they run only in Windows Sandbox (user WDAGUtilityAccount), on a CI runner, or when told.
param(
    [string]$Wyniki = (Join-Path $env:TEMP 'bramor-wyniki'),
    [switch]$Jednorazowy, # this machine may be thrown away
    [string]$Tylko = '',   # only these tests (GoogleTest's pattern: one test, a group "Silnik.*", or several
                           # joined by ':'), to rerun one that failed
    [string]$Pomin = '',   # tests left out (GoogleTest's pattern), where another run takes them
    [string]$Czesc = '',   # "K/N": only the K-th of N parts of every program's tests (GoogleTest's shards);
                           # the timings in the last part only
    [string]$Wydanie = '', # a release's Bramor.exe, also run through installation, the game and removal ...
    [string]$Strona = ''   # ... where it must open this site's address (the address it was built with)
)
$ErrorActionPreference = 'Stop'
$zestaw = $PSScriptRoot

$jednorazowa = $Jednorazowy -or $env:USERNAME -eq 'WDAGUtilityAccount' -or $env:GITHUB_ACTIONS -eq 'true' -or
    $env:TF_BUILD -eq 'True'
if (-not $jednorazowa) {
    [Console]::Error.WriteLine('Refused: these tests replace the Desktop and Start-menu shortcuts, the uninstall ' +
        'entry and the installation of Bramor of the user who runs them, so they run only in Windows Sandbox ' +
        '(piaskownica.cmd), on a CI runner, or with -Jednorazowy on a machine you can throw away.')
    exit 2
}

if (($Wydanie -eq '') -ne ($Strona -eq '')) {
    [Console]::Error.WriteLine('Refused: -Wydanie (the release''s Bramor.exe) and -Strona (its site''s address) go together.')
    exit 2
}
if ($Wydanie) {
    $Wydanie = (Resolve-Path -LiteralPath $Wydanie).Path
}
# The test programs run in the kit's folder: a relative results folder is where this was started from.
$Wyniki = $ExecutionContext.SessionState.Path.GetUnresolvedProviderPathFromPSPath($Wyniki)

New-Item -ItemType Directory -Force -Path $Wyniki | Out-Null
# What an earlier run left here goes first: a summary, timings or pictures in this folder are this run's own.
foreach ($stare in 'podsumowanie.txt', 'czasy.txt', 'obrazy', 'testy_*') {
    Remove-Item -Recurse -Force -ErrorAction SilentlyContinue -Path (Join-Path $Wyniki $stare)
}
$env:BRAMOR_ZESTAW = $zestaw
$env:BRAMOR_WYNIKI = $Wyniki

# Under Wine (where this kit is checked), a window-owning program started here keeps Wine's desktop process up
# for the whole run: otherwise the first box starts it inside a test's job, and the test waits for it.
$wine = Test-Path 'HKLM:\Software\Wine'
if ($wine) { Start-Process -FilePath "$env:SystemRoot\notepad.exe" -WindowStyle Minimized }

$ostatnia = $true
if ($Czesc -match '^(\d+)/(\d+)$') {
    $env:GTEST_SHARD_INDEX = [int]$Matches[1] - 1
    $env:GTEST_TOTAL_SHARDS = $Matches[2]
    $ostatnia = $Matches[1] -eq $Matches[2]
}

# Each run: a test program, under a name of its own for its results, with a filter or none.
$przebiegi = @('testy_jednostkowe', 'testy_e2e', 'testy_ekran') |
    ForEach-Object { @{ Program = $_; Nazwa = $_; Filtr = '' } }
# The release's own file, the one that ships, through the paths a player takes: the real engine's installation,
# a second start, the game in Edge and by the default handler, and removal; each pattern names one test.
$testyWydania = 'Silnik.FirstStart*', 'Silnik.ASecondStart*', 'SilnikUsuwanie.YesTakes*', 'Gra.EdgeGets*',
    'Gra.WithoutABrowserTheDefaultHandler*'
if ($Wydanie) {
    $przebiegi += @{ Program = 'testy_e2e'; Nazwa = 'testy_wydania'; Filtr = $testyWydania -join ':' }
}

# A program is waited for itself, not with its descendants, as Start-Process -Wait would: one that left a child
# running would hold the run until its time is out, and name nothing. Its handle is kept from the start, since
# Windows PowerShell 5.1 gives no exit code for a process whose handle it did not hold.
function Czekaj($proces) {
    $null = $proces.Handle
    $proces.WaitForExit()
}
# What the ended program left running (pozostale.exe): its descendants, and whatever runs from the kit's folder
# or the tests' folders, each as "left running: IMAGE PID", already ended.
$folderyTestow = @($zestaw, (Join-Path ([IO.Path]::GetTempPath()) 'bramor-testy'))
# $od: the time just before the program was started, as a FILETIME.
function Pozostale($proces, $od) {
    @(& (Join-Path $zestaw 'pozostale.exe') $proces.Id $od $folderyTestow)
}

$zdane = 0; $oblane = 0; $pominiete = 0; $bledy = @()
foreach ($przebieg in $przebiegi) {
    $program = $przebieg.Nazwa
    $xml = Join-Path $Wyniki "$program.xml"
    $log = Join-Path $Wyniki "$program.txt"
    Remove-Item -Force -ErrorAction SilentlyContinue $xml
    $argumenty = @("--gtest_output=xml:`"$xml`"")
    if ($przebieg.Filtr) {
        $argumenty += "--gtest_filter=$($przebieg.Filtr)"
        $env:BRAMOR_BADANY = $Wydanie
        $env:BRAMOR_BADANA_STRONA = $Strona
        # All of these, in whichever part runs them. Removed, not emptied: PowerShell 7 keeps an empty variable,
        # which 5.1 removes.
        Remove-Item -ErrorAction SilentlyContinue Env:GTEST_SHARD_INDEX, Env:GTEST_TOTAL_SHARDS
    } elseif ($Tylko -or $Pomin) {
        $filtr = if ($Tylko) { $Tylko } else { '*' }
        if ($Pomin) { $filtr += "-$Pomin" }
        $argumenty += "--gtest_filter=$filtr"
    }
    $od = [DateTime]::UtcNow.ToFileTimeUtc()
    $p = Start-Process -FilePath (Join-Path $zestaw "$($przebieg.Program).exe") -ArgumentList $argumenty `
        -RedirectStandardOutput $log -RedirectStandardError (Join-Path $Wyniki "$program.err.txt") `
        -WorkingDirectory $zestaw -NoNewWindow -PassThru
    Czekaj $p
    # What it left running fails the run, by name, and is ended: the next program starts clean.
    foreach ($linia in Pozostale $p $od) { $oblane++; $bledy += "${program}: $linia" }
    if (-not (Test-Path $xml)) {
        $oblane++
        $bledy += "${program}: ended with $($p.ExitCode) and no results"
        continue
    }
    $raport = [xml](Get-Content -Raw -Encoding UTF8 $xml)
    foreach ($t in $raport.SelectNodes('//testcase')) {
        if ($t.SelectSingleNode('failure')) { $oblane++; $bledy += "${program}: $($t.classname).$($t.name)" }
        elseif ($t.result -eq 'skipped' -or $t.status -eq 'notrun') { $pominiete++ }
        else { $zdane++ }
    }
    $ile = $raport.SelectNodes('//testcase').Count
    if ($przebieg.Filtr -and $ile -ne $testyWydania.Count) {
        $oblane++
        $bledy += "${program}: ran $ile tests, not the $($testyWydania.Count) the release goes through"
    }
    if ($p.ExitCode -ne 0 -and -not $raport.SelectSingleNode('//failure')) {
        $oblane++
        $bledy += "${program}: ended with $($p.ExitCode)"
    }
}

Remove-Item -ErrorAction SilentlyContinue Env:BRAMOR_BADANY, Env:BRAMOR_BADANA_STRONA

# Timings on this machine: medians, each beside its floor (czasy.exe).
if ($ostatnia) {
    $czasy = Join-Path $Wyniki 'czasy.txt'
    $od = [DateTime]::UtcNow.ToFileTimeUtc()
    $p = Start-Process -FilePath (Join-Path $zestaw 'czasy.exe') -ArgumentList "`"$czasy`"" `
        -WorkingDirectory $zestaw -NoNewWindow -PassThru
    Czekaj $p
    foreach ($linia in Pozostale $p $od) { $oblane++; $bledy += "czasy: $linia" }
    if ($p.ExitCode -ne 0) { $bledy += "czasy: ended with $($p.ExitCode)" }
}

$linia = "$zdane passed, $oblane failed, $pominiete skipped"
Set-Content -Encoding ASCII -Path (Join-Path $Wyniki 'podsumowanie.txt') -Value (@($linia) + $bledy)
$bledy | ForEach-Object { Write-Output "FAILED: $_" }
Write-Output $linia
if ($oblane -gt 0 -or $zdane -eq 0) { exit 1 }
exit 0
