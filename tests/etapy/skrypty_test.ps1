# Runs the launcher's two PowerShell scripts, byte for byte as they are embedded, in a child PowerShell with
# the Windows-only parts replaced by recording stand-ins: the "WScript.Shell" object, the special-folder lookup
# and the registry commands. Get-Item is the real one, on real files. For what the real engine cannot be made
# to show under Wine (forced failures, an existing shortcut); prints "N passed, M failed".
param([Parameter(Mandatory)][string]$Instalacja, [Parameter(Mandatory)][string]$Usuniecie,
      [Parameter(Mandatory)][string]$Pwsh)
$ErrorActionPreference = 'Stop'
$script:zdane = 0
$script:niezdane = 0

function Sprawdz([string]$opis, $oczekiwane, $faktyczne) {
    $o = $oczekiwane | ConvertTo-Json -Compress -Depth 5
    $f = $faktyczne | ConvertTo-Json -Compress -Depth 5
    if ($o -ceq $f) { $script:zdane++ } else { $script:niezdane++; Write-Host "FAILED: $opis`n  expected: $o`n  actual:   $f" }
}

# Defined in the child before the script, which then runs from its file. (Compiled together with the stand-ins,
# its [Environment] would be bound before the stand-in is registered.) The stand-ins take exactly the parameters the real commands are
# called with here, so a misspelt or missing parameter fails as it would on Windows.
$zaslepki = @'
class SztuczneFoldery { static [string] GetFolderPath([string]$nazwa) { return "X:\Gracz\$nazwa" } }
[psobject].Assembly.GetType('System.Management.Automation.TypeAccelerators')::Add('Environment', [SztuczneFoldery])
function Zapisz($co) { Add-Content -LiteralPath $env:NAGRANIE -Value ([pscustomobject]$co | ConvertTo-Json -Compress) }
function Zawiedz($polecenie) { if ($env:ZAWODZI -eq $polecenie) { Write-Error "$polecenie zawodzi" } }
function New-Object([Parameter(Mandatory)][string]$ComObject) {
    Zapisz ([ordered]@{ polecenie = 'New-Object'; ComObject = $ComObject })
    $powloka = [pscustomobject]@{}
    $powloka | Add-Member ScriptMethod CreateShortcut {
        param($plik)
        # An existing shortcut keeps what the script does not set.
        $s = [pscustomobject]@{ TargetPath = ''; WorkingDirectory = ''; IconLocation = ''; Description = ''; Arguments = 'stare' }
        $s | Add-Member NoteProperty Plik $plik
        $s | Add-Member ScriptMethod Save {
            Zapisz ([ordered]@{ polecenie = 'Save'; Plik = $this.Plik; TargetPath = $this.TargetPath
                WorkingDirectory = $this.WorkingDirectory; IconLocation = $this.IconLocation
                Description = $this.Description; Arguments = $this.Arguments })
        }
        $s
    }
    $powloka
}
function New-Item([Parameter(Mandatory)][string]$Path, [switch]$Force) {
    Zapisz ([ordered]@{ polecenie = 'New-Item'; Path = $Path; Force = [bool]$Force })
    Zawiedz 'New-Item'
    [pscustomobject]@{ PSPath = $Path }
}
function New-ItemProperty([Parameter(Mandatory)][string]$LiteralPath, [Parameter(Mandatory)][string]$Name,
                          [Parameter(Mandatory)]$Value, [Parameter(Mandatory)][string]$PropertyType, [switch]$Force) {
    Zapisz ([ordered]@{ polecenie = 'New-ItemProperty'; LiteralPath = $LiteralPath; Name = $Name; Value = $Value
        PropertyType = $PropertyType; Force = [bool]$Force })
    Zawiedz "New-ItemProperty $Name"
    [pscustomobject]@{}
}
function Remove-Item([Parameter(Mandatory)][string]$LiteralPath, [switch]$Recurse, [switch]$Force) {
    Zapisz ([ordered]@{ polecenie = 'Remove-Item'; LiteralPath = $LiteralPath; Recurse = [bool]$Recurse; Force = [bool]$Force })
    Zawiedz 'Remove-Item'
    # The installation's reason file is a real file in the test's folder.
    if ($LiteralPath -like '*\instalacja.log' -or $LiteralPath -like '*/instalacja.log') {
        Microsoft.PowerShell.Management\Remove-Item -LiteralPath $LiteralPath -Force -ErrorAction SilentlyContinue
    }
}
'@

$tmp = Join-Path ([IO.Path]::GetTempPath()) "bramor-skrypty-$PID"
New-Item -ItemType Directory -Force $tmp | Out-Null
$klucz = 'HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall\Bramor'

# Runs a script as the launcher does (-EncodedCommand, UTF-16LE Base64) with the given environment.
function Uruchom([string]$plik, [hashtable]$zmienne) {
    $nagranie = Join-Path $tmp ([guid]::NewGuid().ToString() + '.json')
    $tekst = $zaslepki + "`n. ([scriptblock]::Create([IO.File]::ReadAllText(`$env:SKRYPT, [Text.UTF8Encoding]::new(`$false))))"
    $kod = [Convert]::ToBase64String([Text.Encoding]::Unicode.GetBytes($tekst))
    $zmienne['NAGRANIE'] = $nagranie
    $zmienne['SKRYPT'] = $plik
    foreach ($k in $zmienne.Keys) { [Environment]::SetEnvironmentVariable($k, $zmienne[$k]) }
    $wyjscie = & $Pwsh -NoProfile -NonInteractive -EncodedCommand $kod 2>&1 | Out-String
    $wynik = [ordered]@{ Kod = $LASTEXITCODE; Wyjscie = $wyjscie.Trim(); Zapisy = @() }
    foreach ($k in $zmienne.Keys) { [Environment]::SetEnvironmentVariable($k, $null) }
    if (Test-Path -LiteralPath $nagranie) { $wynik.Zapisy = @(Get-Content -LiteralPath $nagranie | ForEach-Object { $_ | ConvertFrom-Json }) }
    $wynik
}

function ZmienneInstalacji([int]$rozmiar) {
    $exe = Join-Path $tmp "Bramor-$rozmiar.exe"
    [IO.File]::WriteAllBytes($exe, [byte[]]::new($rozmiar))
    @{ BRAMOR_EXE = $exe; BRAMOR_DIR = $tmp; BRAMOR_LNK = 'Bramor.lnk'; BRAMOR_KLUCZ = $klucz; BRAMOR_WER = '2.0.0'
       BRAMOR_STRONA = 'https://gra.example.pl' }
}

# What the real engine under Wine cannot show (the end-to-end tests show the rest): silence on success, the
# arguments an existing shortcut keeps (Wine's WScript.Shell does not load an existing shortcut), the size's
# halves, and failures forced in the middle of a script.
$z = ZmienneInstalacji 1536
$r = Uruchom $Instalacja $z
Sprawdz 'installation exit code' 0 $r.Kod
Sprawdz 'installation prints nothing' '' $r.Wyjscie
Sprawdz 'an existing shortcut keeps its arguments' @('stare', 'stare') @($r.Zapisy | Where-Object polecenie -eq 'Save' | ForEach-Object Arguments)

# The size in KiB, halves to the even neighbour.
foreach ($p in @(@(1536, 2), @(2560, 2), @(3584, 4))) {
    $r = Uruchom $Instalacja (ZmienneInstalacji $p[0])
    $e = @($r.Zapisy | Where-Object polecenie -eq 'New-ItemProperty')[-1]
    Sprawdz "EstimatedSize of $($p[0]) bytes, the last value" "EstimatedSize:$($p[1]):DWord" "$($e.Name):$($e.Value):$($e.PropertyType)"
}

# The first failing command ends the script with its step's code, and nothing after it runs; the reason goes to
# instalacja.log in BRAMOR_DIR (UTF-16, as both PowerShell 5.1 and 7 write -Encoding Unicode), which a
# successful run removes. A reason that cannot be written leaves the code as it is.
$log = Join-Path $tmp 'instalacja.log'
$z = ZmienneInstalacji 1536
$z['ZAWODZI'] = 'New-Item'
$r = Uruchom $Instalacja $z
Sprawdz 'a failing key ends with code 5' 5 $r.Kod
Sprawdz 'nothing after the failing key' @('New-Object', 'Save', 'Save', 'New-Item') @($r.Zapisy.polecenie)
$powod = if (Test-Path -LiteralPath $log) { [IO.File]::ReadAllText($log, [Text.Encoding]::Unicode) } else { '' }
Sprawdz 'the reason: the step, then the message' @('krok 5', 'New-Item zawodzi') @(($powod -split "`r`n")[0, 1])
$z['ZAWODZI'] = 'New-ItemProperty DisplayVersion'
$r = Uruchom $Instalacja $z
Sprawdz 'a failing value ends with code 6' 6 $r.Kod
Sprawdz 'nothing after the failing value' @('New-Object', 'Save', 'Save', 'New-Item', 'DisplayName', 'DisplayIcon', 'DisplayVersion') @($r.Zapisy | ForEach-Object { if ($_.Name) { $_.Name } else { $_.polecenie } })
$r = Uruchom $Instalacja (ZmienneInstalacji 1536)
Sprawdz 'a successful run removes the reason' @(0, $false) @($r.Kod, (Test-Path -LiteralPath $log))
$z = ZmienneInstalacji 1536
$z['ZAWODZI'] = 'New-Item'
$z['BRAMOR_DIR'] = Join-Path $tmp 'nie-ma'
$r = Uruchom $Instalacja $z
Sprawdz 'an unwritable reason keeps the code' 5 $r.Kod

# Removal: silent, and a failing command does not stop the others.
$usun = @{ BRAMOR_LNK = 'Bramor.lnk'; BRAMOR_KLUCZ = $klucz }
$oczekiwane = @(
    [ordered]@{ polecenie = 'Remove-Item'; LiteralPath = 'X:\Gracz\Desktop\Bramor.lnk'; Recurse = $false; Force = $true },
    [ordered]@{ polecenie = 'Remove-Item'; LiteralPath = 'X:\Gracz\Programs\Bramor.lnk'; Recurse = $false; Force = $true },
    [ordered]@{ polecenie = 'Remove-Item'; LiteralPath = $klucz; Recurse = $true; Force = $true })
$r = Uruchom $Usuniecie $usun.Clone()
Sprawdz 'removal exit code' 0 $r.Kod
Sprawdz 'removal prints nothing' '' $r.Wyjscie
$z = $usun.Clone()
$z['ZAWODZI'] = 'Remove-Item'
$r = Uruchom $Usuniecie $z
Sprawdz 'a failing removal goes on, silently' $oczekiwane $r.Zapisy
Sprawdz 'a failing removal prints nothing' '' $r.Wyjscie

# Both scripts as Windows PowerShell 5.1 reads them; and what the check refuses, one thing newer at a time
# put into a copy of the installation script.
. (Join-Path $PSScriptRoot 'zgodnosc51.ps1')
foreach ($plik in $Instalacja, $Usuniecie) {
    Sprawdz "$(Split-Path -Leaf $plik) uses only what 5.1 has" @() @(Nowsze51 ([IO.File]::ReadAllText($plik)))
}
$oryginal = [IO.File]::ReadAllText($Instalacja)
foreach ($p in @(
        @('Get-Item x && Get-Item y', 'a pipeline chain (&& or ||), PowerShell 7'),
        @('Get-Item x || Get-Item y', 'a pipeline chain (&& or ||), PowerShell 7'),
        @('$a = $b ? 1 : 2', 'the ternary operator, PowerShell 7'),
        @('$a = $b ?? 1', '??, PowerShell 7'),
        @('$a ??= 1', '??=, PowerShell 7'),
        @('$a = ${b}?.Length', '?. or ?[], PowerShell 7'),
        @('$a = ${b}?[0]', '?. or ?[], PowerShell 7'),
        @('function F { process {} clean {} }', 'a clean block, PowerShell 7.3'),
        @('Get-Item x &', 'a pipeline run in the background (&), PowerShell 6'),
        @('Remove-Item -LiteralPath x -ProgressAction Stop', 'Remove-Item has no -ProgressAction in 5.1'),
        @('Set-Content -LiteralPath x -Value 1 -AsByteStream', 'Set-Content has no -AsByteStream in 5.1'),
        @('Set-Content -LiteralPath x -Value 1 -Encoding utf8NoBOM', '-Encoding utf8NoBOM is not 5.1''s'),
        @('Set-Content -LiteralPath x -Value 1 -Encoding:UTF8BOM', '-Encoding UTF8BOM is not 5.1''s'),
        @('Get-Clipboard', 'Get-Clipboard is not in the table of 5.1''s commands'))) {
    $kopia = $oryginal.Replace("`nexit 0", "`n" + $p[0] + "`nexit 0")
    $linia = ($kopia.Substring(0, $kopia.IndexOf($p[0])) -split "`n").Count
    Sprawdz "a copy with ``$($p[0])`` is refused" @("line ${linia}: $($p[1])") @(Nowsze51 $kopia)
}

Remove-Item -Recurse -Force -LiteralPath $tmp
Write-Host "$script:zdane passed, $script:niezdane failed"
exit ([int]($script:niezdane -gt 0))
