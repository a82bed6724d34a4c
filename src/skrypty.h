// Fixed Windows PowerShell scripts, run hidden.
#pragma once
#include "bledy.h"
#include <string>
#include <string_view>
#include <vector>

extern const char skryptInstalacji[];
extern const char skryptUsuniecia[];

// Runs the script in a hidden powershell.exe with `dodatki` added to its environment, and waits for it.
Blad powershell(std::string_view skrypt, const std::vector<std::string>& dodatki);
