# Runs the launcher's two PowerShell scripts, byte for byte as they are embedded, in a child PowerShell with
# the Windows-only parts replaced by recording stand-ins: the "WScript.Shell" object, the special-folder lookup
# and the registry commands. Get-Item is the real one, on real files. Prints "N passed, M failed".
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

# Installation: the shortcuts on the desktop and then in the Start menu, the key, seven strings, two flags, the size.
$z = ZmienneInstalacji 1536
$exe = $z.BRAMOR_EXE
$r = Uruchom $Instalacja $z
Sprawdz 'installation exit code' 0 $r.Kod
Sprawdz 'installation prints nothing' '' $r.Wyjscie
Sprawdz 'commands in order' (@('New-Object', 'Save', 'Save', 'New-Item') + @('New-ItemProperty') * 10) @($r.Zapisy.polecenie)
Sprawdz 'COM object' 'WScript.Shell' $r.Zapisy[0].ComObject
foreach ($i in 1, 2) {
    $folder = ('Desktop', 'Programs')[$i - 1]
    Sprawdz "shortcut in $folder" ([ordered]@{ polecenie = 'Save'; Plik = "X:\Gracz\$folder\Bramor.lnk"; TargetPath = $exe
        WorkingDirectory = $tmp; IconLocation = "$exe,0"; Description = 'Bramor - gra piłkarska'; Arguments = 'stare' }) $r.Zapisy[$i]
}
Sprawdz 'key' ([ordered]@{ polecenie = 'New-Item'; Path = $klucz; Force = $true }) $r.Zapisy[3]
$wartosci = @($r.Zapisy | Select-Object -Skip 4)
Sprawdz 'every value into the key, forced' @(, @($klucz, $true)) @($wartosci | ForEach-Object { , @($_.LiteralPath, $_.Force) } | Sort-Object -Unique { $_ -join '|' })
Sprawdz 'seven strings, in any order' ([ordered]@{
        DisplayIcon = "$exe,0"; DisplayName = 'Bramor'; DisplayVersion = '2.0.0'; InstallLocation = $tmp; Publisher = 'Bramor'
        UninstallString = "`"$exe`" --odinstaluj"; URLInfoAbout = 'https://gra.example.pl' }) ([ordered]@{} + (
        $wartosci[0..6] | Where-Object PropertyType -eq 'String' | Sort-Object Name | ForEach-Object -Begin { $h = [ordered]@{} } -Process { $h[$_.Name] = $_.Value } -End { $h }))
Sprawdz 'then the two flags and the size, as DWORDs' @('NoModify:1:DWord', 'NoRepair:1:DWord', 'EstimatedSize:2:DWord') @(
    $wartosci[7..9] | ForEach-Object { "$($_.Name):$($_.Value):$($_.PropertyType)" })

# The size in KiB, halves to the even neighbour.
foreach ($p in @(@(2560, 2), @(3584, 4))) {
    $r = Uruchom $Instalacja (ZmienneInstalacji $p[0])
    Sprawdz "EstimatedSize of $($p[0]) bytes" $p[1] $r.Zapisy[-1].Value
}

# The first failing command ends the script with a non-zero code; nothing after it runs.
$z = ZmienneInstalacji 1536
$z['ZAWODZI'] = 'New-Item'
$r = Uruchom $Instalacja $z
Sprawdz 'failure exit code is non-zero' $true ($r.Kod -ne 0)
Sprawdz 'nothing after the failing command' @('New-Object', 'Save', 'Save', 'New-Item') @($r.Zapisy.polecenie)
$z['ZAWODZI'] = 'New-ItemProperty DisplayVersion'
$r = Uruchom $Instalacja $z
Sprawdz 'a failing value stops the rest' $true ($r.Kod -ne 0 -and $r.Zapisy.Count -lt 14 -and $r.Zapisy[-1].Name -eq 'DisplayVersion')

# Removal: both shortcuts by literal path, then the key with everything below it.
$usun = @{ BRAMOR_LNK = 'Bramor.lnk'; BRAMOR_KLUCZ = $klucz }
$oczekiwane = @(
    [ordered]@{ polecenie = 'Remove-Item'; LiteralPath = 'X:\Gracz\Desktop\Bramor.lnk'; Recurse = $false; Force = $true },
    [ordered]@{ polecenie = 'Remove-Item'; LiteralPath = 'X:\Gracz\Programs\Bramor.lnk'; Recurse = $false; Force = $true },
    [ordered]@{ polecenie = 'Remove-Item'; LiteralPath = $klucz; Recurse = $true; Force = $true })
$r = Uruchom $Usuniecie $usun.Clone()
Sprawdz 'removal exit code' 0 $r.Kod
Sprawdz 'removal prints nothing' '' $r.Wyjscie
Sprawdz 'removal commands' $oczekiwane $r.Zapisy
$z = $usun.Clone()
$z['ZAWODZI'] = 'Remove-Item'
$r = Uruchom $Usuniecie $z
Sprawdz 'a failing removal goes on, silently' $oczekiwane $r.Zapisy
Sprawdz 'a failing removal prints nothing' '' $r.Wyjscie

Remove-Item -Recurse -Force -LiteralPath $tmp
Write-Host "$script:zdane passed, $script:niezdane failed"
exit ([int]($script:niezdane -gt 0))
