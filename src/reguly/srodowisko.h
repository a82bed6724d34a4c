// The environment handed to child processes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The name of a NAME=value entry. A leading "=" belongs to the name, as in the hidden "=C:=C:\x" entries.
std::string_view nazwaZmiennej(std::string_view wpis);
// `baza` followed by `dodatki`; of entries whose names match without regard to letter case only the last
// stays, in its own place. When no SYSTEMROOT is left, "SYSTEMROOT=" + `systemRoot` is appended.
std::vector<std::string> scal(const std::vector<std::string>& baza, const std::vector<std::string>& dodatki,
                              std::string_view systemRoot);
