#include "wine.h"

bool podWine() {
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

bool startZgubionyPrzezWine(DWORD kod) {
    return podWine() && kod == ERROR_INTERNAL_ERROR;
}

std::vector<std::wstring> zmienneProgramFiles() {
    if (podWine()) return {L"ProgramFiles", L"ProgramW6432"};
    return {L"ProgramFiles"};
}

std::vector<std::string> bezZmiennychWine(std::vector<std::string> wpisy) {
    if (!podWine()) return wpisy;
    std::erase_if(wpisy, [](const std::string& e) {
        const std::string n = e.substr(0, e.find('=', 1));
        return n.rfind("WINE", 0) == 0 || n == "SystemDrive" || n == "SystemRoot";
    });
    return wpisy;
}
