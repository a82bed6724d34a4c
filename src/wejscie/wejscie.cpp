// The process's entry, ahead of the C runtime's own start-up: from here on the system looks for a DLL that is
// loaded by name (user32.dll at the first message box, and what it pulls in: uxtheme, imm32, version, ...) in
// the system folder only. By default Windows looks in the program's own folder first for any DLL that is not
// one of its known DLLs, and a downloaded Bramor.exe sits in a Downloads folder that holds whatever else was
// downloaded. The DLLs in the import table are all known DLLs, loaded before any code runs.
#include <windows.h>

extern "C" int WinMainCRTStartup();

extern "C" int wejscie() {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    return WinMainCRTStartup();
}
