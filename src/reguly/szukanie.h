// Finding a program given by bare name, the way the launcher starts powershell.exe, rundll32.exe and cmd.exe.
#pragma once
#include "bledy.h"
#include <string>
#include <string_view>
#include <vector>

// What the search reads from the environment and asks of the file system.
struct Otoczenie {
    std::string_view path;
    std::string_view pathext;
    bool bezBiezacego;                                          // NoDefaultCurrentDirectoryInExePath is set
    bool (*plik)(const std::string& sciezka);                   // exists and is not a folder
    bool (*tenSam)(const std::string& a, const std::string& b); // same volume and file index
};

struct Program {
    std::string sciezka; // the program found, when there is no `blad`
    Blad blad;
};

// PATHEXT lower-cased and split at ";", each with its dot; the four classic ones when it is empty.
std::vector<std::string> rozszerzenia(std::string_view pathext);
// PATH split at ";" outside double quotes, with the quotes removed.
std::vector<std::string> wpisyPath(std::string_view path);
Program szukaj(std::string_view nazwa, const Otoczenie& o);
