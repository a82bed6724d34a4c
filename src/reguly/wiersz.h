// Splitting and quoting Windows command lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Splits like the C runtime: spaces and tabs outside quotes separate; 2n backslashes before a quote give n
// and the quote toggles quoting; 2n+1 give n and a literal quote; "" inside quotes gives one quote and ends
// the quoted part. The program name is split by the same rules.
// CommandLineToArgvW reads the program name apart: up to the first space, or inside its quotes, with no
// backslash rules, and leading spaces give it an empty name; an empty line gives the module's path. After the
// name, "" inside quotes is where versions disagree. tests/reguly/wiersz_przypadki.h marks the rows that
// follow this rule only.
std::vector<std::string> podziel(std::string_view wiersz);
// Quotes one argument so that the splitting above (and CommandLineToArgvW) gives it back unchanged.
std::string zacytuj(std::string_view argument);
// The program name followed by the arguments, each quoted.
std::string wierszPolecen(std::string_view nazwa, const std::vector<std::string>& argumenty);
