$ErrorActionPreference = 'Stop'
trap { exit 1 }
$powloka = New-Object -ComObject WScript.Shell
foreach ($folder in [Environment]::GetFolderPath('Desktop'), [Environment]::GetFolderPath('Programs')) {
    # A folder that does not exist comes back empty: "\Bramor.lnk" would be the root of the current drive.
    if (-not $folder) { continue }
    $skrot = $powloka.CreateShortcut($folder + '\' + $env:BRAMOR_LNK)
    $skrot.TargetPath = $env:BRAMOR_EXE
    $skrot.WorkingDirectory = $env:BRAMOR_DIR
    $skrot.IconLocation = $env:BRAMOR_EXE + ',0'
    $skrot.Description = 'Bramor - gra piłkarska'
    $skrot.Save()
}
New-Item -Path $env:BRAMOR_KLUCZ -Force | Out-Null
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
$rozmiar = [int][math]::Round((Get-Item -LiteralPath $env:BRAMOR_EXE).Length / 1024)
New-ItemProperty -LiteralPath $env:BRAMOR_KLUCZ -Name EstimatedSize -Value $rozmiar -PropertyType DWord -Force | Out-Null
