// Where Edge and Chrome are looked for.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The candidates in their order: Edge before Chrome; for each, below "ProgramFiles(x86)", then
// "ProgramFiles", then LOCALAPPDATA (the values given). An empty or relative value adds nothing: at most six.
std::vector<std::string> kandydaciPrzegladarki(std::string_view pf86, std::string_view pf,
                                               std::string_view lokalne);
// The first candidate that `istnieje`; empty when there is none.
std::string wybierzPrzegladarke(std::string_view pf86, std::string_view pf, std::string_view lokalne,
                                bool (*istnieje)(std::string_view sciezka));
