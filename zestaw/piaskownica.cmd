@echo off
rem Runs the kit in Windows Sandbox: piaskownica.ps1 beside this file writes Bramor-testy.wsb and starts it.
rem The results appear in ..\Bramor-wyniki. -BezStartu writes the file only.
powershell.exe -NoProfile -NonInteractive -ExecutionPolicy Bypass -File "%~dp0piaskownica.ps1" %*
if not errorlevel 1 exit /b 0
rem Started by a double-click, the window would close before the reason could be read.
pause
exit /b 1
