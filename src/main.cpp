// Bramor: opens the football game in an app window, installs itself for the current user, and removes
// itself on "--odinstaluj".
#include "gra.h"
#include "instalacja.h"
#include "system.h"
#include "usuwanie.h"

int main() {
    if (trybUsuwania(wlasnyWiersz())) {
        odinstaluj();
        return 0;
    }
    etapInstalacji();
    uruchomGre();
    return 0;
}
