# Writes Bramor-testy.wsb beside this file for Windows Sandbox (Windows 10/11 Pro or Enterprise with the
# optional feature "Windows Sandbox"): this folder mapped read-only, the results folder beside it
# (..\Bramor-wyniki, made here) writable, and the kit's runner started at logon. Its own files are unblocked
# first (Extract All marks them as downloaded). Then, unless told -BezStartu, it empties the results folder
# (an old summary must not pass for the new run's) and starts the sandbox.
# Windows PowerShell 5.1 or later. The file is XML written by an XML writer, in UTF-8: any folder Windows
# allows ("Bramor-testy (1)", "&", "%", Polish letters) reaches the sandbox as it is.
param([switch]$BezStartu) # write the file only
$ErrorActionPreference = 'Stop'
$zestaw = $PSScriptRoot

# Opened inside Explorer's view of the zip, this file alone is extracted to a temporary folder.
$brak = @('uruchom.cmd', 'uruchom.ps1', 'Bramor.exe', 'testy_jednostkowe.exe', 'testy_e2e.exe',
    'testy_ekran.exe') | Where-Object { -not (Test-Path -LiteralPath (Join-Path $zestaw $_)) }
if ($brak) {
    [Console]::Error.WriteLine("The kit is not complete here ($zestaw): $($brak -join ', ') missing. " +
        'Extract the whole zip (Extract All...) and start piaskownica.cmd from the extracted folder.')
    exit 1
}

# Extract All marks every file of a downloaded zip as coming from the internet (its Zone.Identifier stream),
# and a marked .cmd or .exe asks before it runs, in the sandbox too: the kit's own files are unblocked first.
Get-ChildItem -LiteralPath $zestaw -Recurse -File | Unblock-File

$wyniki = Join-Path (Split-Path -Parent $zestaw) 'Bramor-wyniki'
$pulpit = 'C:\Users\WDAGUtilityAccount\Desktop'
$ustawienia = New-Object System.Xml.XmlWriterSettings
$ustawienia.Encoding = New-Object System.Text.UTF8Encoding($false)
$ustawienia.Indent = $true
$wsb = Join-Path $zestaw 'Bramor-testy.wsb'
$xml = [System.Xml.XmlWriter]::Create($wsb, $ustawienia)
try {
    $xml.WriteStartDocument()
    $xml.WriteStartElement('Configuration')
    $xml.WriteStartElement('MappedFolders')
    foreach ($m in @(@($zestaw, 'zestaw', 'true'), @($wyniki, 'wyniki', 'false'))) {
        $xml.WriteStartElement('MappedFolder')
        $xml.WriteElementString('HostFolder', $m[0])
        $xml.WriteElementString('SandboxFolder', "$pulpit\$($m[1])")
        $xml.WriteElementString('ReadOnly', $m[2])
        $xml.WriteEndElement()
    }
    $xml.WriteEndElement()
    $xml.WriteStartElement('LogonCommand')
    # The same start as the hosted CI job's: cmd.exe running the runner, which starts the engine.
    $xml.WriteElementString('Command', "cmd.exe /c $pulpit\zestaw\uruchom.cmd -Wyniki $pulpit\wyniki")
    $xml.WriteEndElement()
    $xml.WriteEndElement()
    $xml.WriteEndDocument()
} finally {
    $xml.Close()
}
Write-Output "Written: $wsb"
# The sandbox refuses a file whose host folder is missing: made either way.
New-Item -ItemType Directory -Force -Path $wyniki | Out-Null
if ($BezStartu) { exit 0 }

Get-ChildItem -LiteralPath $wyniki -Force | Remove-Item -Recurse -Force
Start-Process -FilePath $wsb
Write-Output "Windows Sandbox is starting; the results will be in $wyniki (podsumowanie.txt last)."
