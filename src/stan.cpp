#include "stan.h"
#include "konfiguracja.h"
#include "sciezki.h"
#include "system.h"

// Initialised in this order, before main.
const std::string lokalneDane = zmienna("LOCALAPPDATA").value_or("");
const std::string katalogInstalacji = polacz({lokalneDane, "Programs", "Bramor"});
const std::string plikExe = polacz({katalogInstalacji, "Bramor.exe"});
const std::string katalogProfilu = polacz({lokalneDane, "Bramor", "Profil"});
const char strona[] = BRAMOR_STRONA;
