// The test's environment and the build's files, and other processes.
#include "konfiguracja.h"
#include "pomoc.h"
#include "sciezki_testow.h"
#include <algorithm>

std::wstring zmiennaTestu(const wchar_t* nazwa) {
    wchar_t b[32768];
    const DWORD n = GetEnvironmentVariableW(nazwa, b, 32768);
    return std::wstring(b, n < 32768 ? n : 0);
}

std::wstring zestaw() {
    static const std::wstring folder = zmiennaTestu(L"BRAMOR_ZESTAW");
    return folder;
}

std::wstring silnik() {
    if (zestaw().empty()) return sciezkaBudowy(POWERSHELL_DIR);
    return zmiennaTestu(L"SystemRoot") + L"\\System32\\WindowsPowerShell\\v1.0";
}

bool dziala(DWORD pid) {
    const HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, pid);
    const bool tak = h && WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    if (h) CloseHandle(h);
    return tak;
}

std::wstring sciezkaBudowy(const char* sciezka) {
    std::wstring r = w(sciezka);
    if (!zestaw().empty()) return zestaw() + L"\\" + r.substr(r.find_last_of(L'/') + 1);
    r = L"Z:" + r;
    std::replace(r.begin(), r.end(), L'/', L'\\');
    return r;
}
std::wstring bramorExe() {
    // Another copy of it under test, such as the signed one (tests/podpis.sh).
    const std::wstring inny = zmiennaTestu(L"BRAMOR_BADANY");
    return inny.empty() ? sciezkaBudowy(BRAMOR_EXE) : inny;
}
std::string stronaBadanego() {
    const std::wstring inna = zmiennaTestu(L"BRAMOR_BADANA_STRONA");
    return inna.empty() ? BRAMOR_STRONA : u(inna);
}
std::wstring nagrywaczExe() {
    return sciezkaBudowy(NAGRYWACZ_EXE);
}

std::wstring podrzutekDll() {
    return sciezkaBudowy(PODRZUTEK_DLL);
}

bool maNazwe(const std::wstring& wpis, const std::wstring& nazwa) {
    return CompareStringOrdinal(wpis.substr(0, wpis.find(L'=', 1)).c_str(), -1, nazwa.c_str(), -1, TRUE) ==
           CSTR_EQUAL;
}

std::vector<std::wstring> srodowiskoBez(const std::vector<std::wstring>& nazwy) {
    std::vector<std::wstring> r;
    const LPWCH blok = GetEnvironmentStringsW();
    for (const wchar_t* e = blok; *e; e += wcslen(e) + 1)
        if (std::none_of(nazwy.begin(), nazwy.end(), [&](const std::wstring& n) { return maNazwe(e, n); }))
            r.push_back(e);
    FreeEnvironmentStringsW(blok);
    return r;
}
