// Bramor: opens the football game in an app window, installs itself for the current user, and removes
// itself on "--odinstaluj". The process starts before this, in wejscie.cpp (the image's entry point), which
// limits the DLL search and then hands over to the C runtime, which calls main.
#include "gra.h"
#include "instalacja.h"
#include "usuwanie.h"
#include "zmienne.h"

int main() {
    if (trybUsuwania(wlasnyWiersz())) {
        odinstaluj();
        return 0;
    }
    etapInstalacji();
    uruchomGre();
    return 0;
}
