@echo off
rem Runs the kit in Windows Sandbox (Windows 10/11 Pro or Enterprise with the optional feature "Windows
rem Sandbox"): writes Bramor-testy.wsb beside this file, with this folder mapped read-only and the results
rem folder beside it writable, and starts it. The results appear in ..\Bramor-wyniki; the sandbox stays open.
setlocal
set "zestaw=%~dp0"
set "zestaw=%zestaw:~0,-1%"
for %%i in ("%zestaw%\..") do set "obok=%%~fi"
set "wyniki=%obok%\Bramor-wyniki"
if not exist "%wyniki%" mkdir "%wyniki%"
set "wsb=%zestaw%\Bramor-testy.wsb"
> "%wsb%" (
  echo ^<Configuration^>
  echo   ^<MappedFolders^>
  echo     ^<MappedFolder^>
  echo       ^<HostFolder^>%zestaw%^</HostFolder^>
  echo       ^<SandboxFolder^>C:\Users\WDAGUtilityAccount\Desktop\zestaw^</SandboxFolder^>
  echo       ^<ReadOnly^>true^</ReadOnly^>
  echo     ^</MappedFolder^>
  echo     ^<MappedFolder^>
  echo       ^<HostFolder^>%wyniki%^</HostFolder^>
  echo       ^<SandboxFolder^>C:\Users\WDAGUtilityAccount\Desktop\wyniki^</SandboxFolder^>
  echo       ^<ReadOnly^>false^</ReadOnly^>
  echo     ^</MappedFolder^>
  echo   ^</MappedFolders^>
  echo   ^<LogonCommand^>
  echo     ^<Command^>C:\Users\WDAGUtilityAccount\Desktop\zestaw\uruchom.cmd -Wyniki C:\Users\WDAGUtilityAccount\Desktop\wyniki^</Command^>
  echo   ^</LogonCommand^>
  echo ^</Configuration^>
)
start "" "%wsb%"
echo Windows Sandbox is starting; the results will be in %wyniki% (podsumowanie.txt last).
