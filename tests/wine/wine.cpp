/*
 * Adapts the tests to the system they run on. podWine finds the answer once per process, and the
 * other functions turn it into a flag, a count, a list or a check. Most only report;
 * preferujPodrzucone also writes to the user's registry, and that setting stays until a second
 * call for the same program takes it back.
 */
#include "wine.h"
#include <gtest/gtest.h>

bool podWine() {
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

void jakNaWindows(bool spelnione, const char* co) {
    if (!podWine())
        EXPECT_TRUE(spelnione) << co;
    else
        EXPECT_FALSE(spelnione) << "Wine now behaves as Windows: " << co
                                << "; the difference for it in tests/wine/wine.h and the README's row can go";
}

bool folderyPrzezRejestr() {
    return podWine();
}

bool obslugaHttpsZRejestru() {
    return podWine();
}

int powtorzeniaPomiaru() {
    return podWine() ? 1 : 5;
}

const char* gdziePomiar() {
    return podWine() ? "under Wine" : "Windows";
}

bool rysuje() {
    // With no buffer the call returns the size needed, terminator included, so a set variable
    // gives more than 0 and an unset one 0.
    return !podWine() || GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) > 0;
}

bool startZgubionyPrzezWine(DWORD kod) {
    return podWine() && kod == ERROR_INTERNAL_ERROR;
}

std::vector<std::wstring> zmienneProgramFiles() {
    if (podWine()) return {L"ProgramFiles", L"ProgramW6432"};
    return {L"ProgramFiles"};
}

std::vector<std::wstring> podrzucaneDll() {
    std::vector<std::wstring> n = {L"version", L"uxtheme", L"imm32", L"dwmapi", L"cryptbase", L"userenv"};
    if (!podWine()) n.insert(n.end(), {L"msimg32", L"ole32"});
    return n;
}

bool preferujPodrzucone(const std::wstring& program, const std::vector<std::wstring>& nazwy, bool tak) {
    if (!podWine()) return true;
    const std::wstring klucz = L"Software\\Wine\\AppDefaults\\" + program;
    if (!tak)
        return RegDeleteTreeW(HKEY_CURRENT_USER, klucz.c_str()) == ERROR_SUCCESS &&
               RegDeleteKeyW(HKEY_CURRENT_USER, klucz.c_str()) == ERROR_SUCCESS;
    const std::wstring nadpisania = klucz + L"\\DllOverrides";
    // Stops at the first failure; names written before it stay set.
    for (const std::wstring& n : nazwy)
        if (RegSetKeyValueW(HKEY_CURRENT_USER, nadpisania.c_str(), n.c_str(), REG_SZ, L"native,builtin",
                            sizeof L"native,builtin") != ERROR_SUCCESS)
            return false;
    return true;
}

std::vector<std::string> bezZmiennychWine(std::vector<std::string> wpisy) {
    if (!podWine()) return wpisy;
    std::erase_if(wpisy, [](const std::string& e) {
        // Searched from 1 because Windows keeps entries such as "=C:=C:\dir", whose name itself
        // starts with an equals sign: this one yields "=C:".
        const std::string n = e.substr(0, e.find('=', 1));
        return n.rfind("WINE", 0) == 0 || n == "SystemDrive" || n == "SystemRoot";
    });
    return wpisy;
}

bool czekanieBezDostepu() {
    return podWine();
}
