// Fixed Windows PowerShell scripts, run hidden.
#pragma once
#include "bledy.h"
#include <string>
#include <string_view>
#include <vector>

extern const char skryptInstalacji[];
extern const char skryptUsuniecia[];

// How long a script may run: a healthy one takes seconds, even on a cold Windows PowerShell 5.1; one that
// hangs (a Desktop on a share that is away, a stuck scanner) must not hold the game, nor the installation
// lock, whose waiters give up after czasNaKolej (120 s).
inline constexpr unsigned czasNaSkrypt = 90000; // ms

// Runs the script in a hidden powershell.exe with `dodatki` added to its environment, and waits for it, at
// most czasNaSkrypt: then it is ended, and the error is "wait: " with the system's text for a timeout.
Blad powershell(std::string_view skrypt, const std::vector<std::string>& dodatki);
