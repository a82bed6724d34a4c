// The product's names where the launcher writes them into the file system, the registry and the system's
// object names: each once.
#pragma once

inline constexpr char nazwa[] = "Bramor";            // the folders, the installed executable's name
inline constexpr char plikExeNazwa[] = "Bramor.exe"; // in the installation folder
inline constexpr char plikSkrotu[] = "Bramor.lnk";   // on the desktop and in the Start menu
inline constexpr char kluczDeinstalacji[] =          // in PowerShell's registry-drive form
    "HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bramor";
inline constexpr char blokadaInstalacji[] = // the user's launchers in this session take turns at it
    "Local\\Bramor.instalacja";
