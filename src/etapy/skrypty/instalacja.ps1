$ErrorActionPreference = 'Stop'
# A failing step ends the script with its own exit code, which the player's box shows ("exit status 4"), and
# its reason goes to instalacja.log beside the executable; a successful run removes that file. The codes
# (the README's table for maintainers): 2 the shell object, 3 the Desktop shortcut, 4 the Start-menu
# shortcut, 5 the uninstall key, 6 its values. Writing the reason never changes the code.
# Windows PowerShell 5.1 (on the .NET Framework) refuses a path of 260 characters or more unless it is in its
# extended-length form, which the launcher uses for itself too.
function Dlugie([string]$sciezka) {
    if ($sciezka.Length -ge 260 -and -not $sciezka.StartsWith('\\')) { return '\\?\' + $sciezka }
    return $sciezka
}
$dziennik = Dlugie ($env:BRAMOR_DIR + '\instalacja.log')
$krok = 1
trap {
    $blad = $_
    try {
        $tekst = "krok $krok`r`n" + $blad.ToString() + "`r`n" + $blad.InvocationInfo.PositionMessage + "`r`n" +
            $blad.FullyQualifiedErrorId + "`r`nPowerShell " + $PSVersionTable.PSVersion + "`r`n"
        Set-Content -LiteralPath $dziennik -Value $tekst -Encoding Unicode
    } catch {}
    exit $krok
}
$krok = 2
$powloka = New-Object -ComObject WScript.Shell
# The same two folders as the removal script's twin loop, which must match.
$krok = 3
foreach ($folder in [Environment]::GetFolderPath('Desktop'), [Environment]::GetFolderPath('Programs')) {
    # A folder that does not exist comes back empty: "\Bramor.lnk" would be the root of the current drive.
    # No shortcut at all where the launcher gives it no name: the paths were too long for one (it says so).
    if ($folder -and $env:BRAMOR_LNK) {
        $skrot = $powloka.CreateShortcut($folder + '\' + $env:BRAMOR_LNK)
        $skrot.TargetPath = $env:BRAMOR_EXE
        $skrot.WorkingDirectory = $env:BRAMOR_DIR
        $skrot.IconLocation = $env:BRAMOR_EXE + ',0'
        $skrot.Description = 'Bramor - gra piłkarska'
        $skrot.Save()
    }
    $krok++
}
$krok = 5
New-Item -Path $env:BRAMOR_KLUCZ -Force | Out-Null
$krok = 6
$teksty = [ordered]@{
    DisplayName     = 'Bramor'
    DisplayIcon     = $env:BRAMOR_EXE + ',0'
    DisplayVersion  = $env:BRAMOR_WER
    Publisher       = 'Bramor'
    InstallLocation = $env:BRAMOR_DIR
    UninstallString = '"' + $env:BRAMOR_EXE + '" --odinstaluj'
    URLInfoAbout    = $env:BRAMOR_STRONA
}
foreach ($w in $teksty.GetEnumerator()) {
    New-ItemProperty -LiteralPath $env:BRAMOR_KLUCZ -Name $w.Key -Value $w.Value -PropertyType String -Force | Out-Null
}
foreach ($nazwa in 'NoModify', 'NoRepair') {
    New-ItemProperty -LiteralPath $env:BRAMOR_KLUCZ -Name $nazwa -Value 1 -PropertyType DWord -Force | Out-Null
}
$rozmiar = [int][math]::Round((Get-Item -LiteralPath (Dlugie $env:BRAMOR_EXE)).Length / 1024)
New-ItemProperty -LiteralPath $env:BRAMOR_KLUCZ -Name EstimatedSize -Value $rozmiar -PropertyType DWord -Force | Out-Null
# An earlier failure's reason is out of date now. Whether or not it can go, the installation succeeded.
Remove-Item -LiteralPath $dziennik -Force -ErrorAction SilentlyContinue
exit 0
