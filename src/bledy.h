// Failures are values: an empty optional is success, otherwise a one-line text for a message box.
#pragma once
#include <optional>
#include <string>

using Blad = std::optional<std::string>;

// "exit status 5"; codes of 0x10000 and above in hexadecimal ("exit status 0xc0000005").
std::string statusWyjscia(unsigned long kod);
