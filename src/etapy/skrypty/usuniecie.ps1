$ErrorActionPreference = 'SilentlyContinue'
# The same two folders as the installation script's twin loop, which must match.
foreach ($folder in [Environment]::GetFolderPath('Desktop'), [Environment]::GetFolderPath('Programs')) {
    # An unknown folder comes back empty: "\Bramor.lnk" would name the root of the current drive.
    if ($folder) { Remove-Item -LiteralPath ($folder + '\' + $env:BRAMOR_LNK) -Force }
}
Remove-Item -LiteralPath $env:BRAMOR_KLUCZ -Recurse -Force
