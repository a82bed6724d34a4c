#include "stan.h"
#include "konfiguracja.h"
#include "nazwy.h"
#include "sciezki.h"
#include "zmienne.h"

// Initialised in this order, before main.
const std::string lokalneDane = zmienna("LOCALAPPDATA").value_or("");
const std::string katalogInstalacji = polacz({lokalneDane, "Programs", nazwa});
const std::string plikExe = polacz({katalogInstalacji, plikExeNazwa});
const std::string katalogProfilu = polacz({lokalneDane, nazwa, "Profil"});
const char strona[] = BRAMOR_STRONA;
const char wersja[] = BRAMOR_WERSJA;
