// The product's names where the launcher writes them into the file system, the registry, the system's object
// names and the game's address: each once. Two stay literal elsewhere, because their files cannot include
// this one: the resource script (zasoby/bramor.rc: the version resource's strings and, through the manifest,
// the assembly name) and the two PowerShell scripts ("Bramor" as the entry's DisplayName and Publisher, and
// the shortcut's description), which are compiled in as fixed texts.
#pragma once

inline constexpr char nazwa[] = "Bramor";            // the folders, the installed executable's name
inline constexpr char plikExeNazwa[] = "Bramor.exe"; // in the installation folder
inline constexpr char plikSkrotu[] = "Bramor.lnk";   // on the desktop and in the Start menu
inline constexpr char kluczDeinstalacji[] =          // in PowerShell's registry-drive form
    "HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bramor";
inline constexpr char stronaGry[] = "/gra.html"; // after the site's address: the game's page
inline constexpr char blokadaInstalacji[] =      // the user's launchers in this session take turns at it
    "Local\\Bramor.instalacja";
inline constexpr char znacznikUsuwania[] = // exists while a removal's folder is about to go
    "Local\\Bramor.usuwanie";
