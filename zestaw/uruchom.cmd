@powershell.exe -NoProfile -NonInteractive -ExecutionPolicy Bypass -File "%~dp0uruchom.ps1" %*
