// Installing the launcher for the current user.
#pragma once
#include "bledy.h"
#include <string>

// Installs from the launcher's own file unless it already runs from its installed place; tells the player
// about a first installation and about any failure.
void etapInstalacji();
// Copies `source` into place and has the shortcuts and the uninstall entry written.
Blad zainstaluj(const std::string& source);
