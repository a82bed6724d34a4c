// Removing the installation on request.
#pragma once

// Asks, removes the shortcuts and the uninstall entry, and has the installation folder deleted once the
// launcher has ended. The browser profile stays.
void odinstaluj();
