// Process-wide values, fixed before main runs.
#pragma once
#include <string>

extern const std::string lokalneDane;       // LOCALAPPDATA, or empty
extern const std::string katalogInstalacji; // lokalneDane\Programs\Bramor
extern const std::string plikExe;           // katalogInstalacji\Bramor.exe
extern const std::string katalogProfilu;    // lokalneDane\Bramor\Profil
extern const char strona[];                 // the game's site, fixed at build time
extern const char wersja[];                 // "2.0.0", fixed at build time: the list of installed programs
