// The process's own environment and command line, in the launcher's words.
#pragma once
#include <optional>
#include <string>
#include <vector>

// An environment variable; nullopt when it is not set.
std::optional<std::string> zmienna(const char* nazwa);
// The whole environment block, hidden "=C:" entries included, in its order.
std::vector<std::string> srodowiskoProcesu();
// The launcher's own command line, as it was started.
std::string wlasnyWiersz();
// The system folder (GetSystemDirectoryW: "C:\Windows\System32"), which only administrators may write;
// empty when the system gives none.
std::string folderSystemu();
