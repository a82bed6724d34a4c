// Temporary trees and files, at any length.
#include "pomoc.h"
#include <gtest/gtest.h>

static std::wstring dlugi(const std::wstring& p) {
    return p.size() >= 240 && p.rfind(L"\\\\", 0) != 0 ? L"\\\\?\\" + p : p;
}

std::wstring nowyKatalog(const std::wstring& nazwa) {
    // In its long form: a hosted runner's TEMP is a short 8.3 path (C:\Users\RUNNER~1\...), while the system
    // gives paths back long (a final path, a shortcut's target read back), and tests compare the two.
    wchar_t tmp[MAX_PATH], dlugie[32768];
    GetTempPathW(MAX_PATH, tmp);
    const DWORD n = GetLongPathNameW(tmp, dlugie, 32768);
    const std::wstring k =
        (n && n < 32768 ? std::wstring(dlugie, n) : std::wstring(tmp)) + L"bramor-testy\\" + nazwa;
    usunWszystko(k);
    zalozKatalogi(k);
    return k;
}

std::wstring katalogTestu() {
    const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nazwa = std::string(t->test_suite_name()) + "." + t->name();
    for (char& c : nazwa)
        if (c == '/') c = '_';
    return nowyKatalog(w(nazwa));
}

void usunWszystko(const std::wstring& p) {
    const DWORD a = GetFileAttributesW(dlugi(p).c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributesW(dlugi(p).c_str(), FILE_ATTRIBUTE_NORMAL | (a & FILE_ATTRIBUTE_DIRECTORY));
    if (!(a & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(dlugi(p).c_str());
        return;
    }
    WIN32_FIND_DATAW d;
    const HANDLE h = FindFirstFileW(dlugi(p + L"\\*").c_str(), &d);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring n = d.cFileName;
            if (n != L"." && n != L"..") usunWszystko(p + L"\\" + n);
        } while (FindNextFileW(h, &d));
        FindClose(h);
    }
    RemoveDirectoryW(dlugi(p).c_str());
}

void zalozKatalogi(const std::wstring& p) {
    for (size_t i = 3; i <= p.size(); ++i)
        if (i == p.size() || p[i] == L'\\') CreateDirectoryW(dlugi(p.substr(0, i)).c_str(), nullptr);
}

bool jest(const std::wstring& p) {
    return GetFileAttributesW(dlugi(p).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool jestKatalogiem(const std::wstring& p) {
    const DWORD a = GetFileAttributesW(dlugi(p).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::wstring> lista(const std::wstring& folder) {
    std::vector<std::wstring> r;
    WIN32_FIND_DATAW d;
    const HANDLE h = FindFirstFileW(dlugi(folder + L"\\*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return r;
    do {
        const std::wstring n = d.cFileName;
        if (n != L"." && n != L"..") r.push_back(n);
    } while (FindNextFileW(h, &d));
    FindClose(h);
    return r;
}

std::string czytaj(const std::wstring& p) {
    const HANDLE h =
        CreateFileW(dlugi(p).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<no file>";
    std::string r;
    char bufor[65536];
    DWORD n;
    while (ReadFile(h, bufor, sizeof bufor, &n, nullptr) && n) r.append(bufor, n);
    CloseHandle(h);
    return r;
}

std::string roznica(const std::wstring& p, const std::string& oczekiwane) {
    if (!jest(p)) return u(p) + ": missing";
    const std::string b = czytaj(p);
    if (b == oczekiwane) return "";
    size_t i = 0;
    while (i < b.size() && i < oczekiwane.size() && b[i] == oczekiwane[i]) ++i;
    return u(p) + ": " + std::to_string(b.size()) + " bytes, " + std::to_string(oczekiwane.size()) +
           " expected, the first difference at offset " + std::to_string(i);
}

void zapisz(const std::wstring& p, const std::string& tresc) {
    const HANDLE h = CreateFileW(dlugi(p).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, tresc.data(), DWORD(tresc.size()), &n, nullptr);
    CloseHandle(h);
}

void kopiujPlik(const std::wstring& z, const std::wstring& do_) {
    CopyFileW(dlugi(z).c_str(), dlugi(do_).c_str(), FALSE);
    // CopyFileW copies the attributes too: from a kit mapped read-only (Windows Sandbox), every copy would be
    // read-only, and a test could no longer delete the stand-in it put there.
    const DWORD a = GetFileAttributesW(dlugi(do_).c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(dlugi(do_).c_str(), a & ~FILE_ATTRIBUTE_READONLY);
}

DWORD odmowaZapisu(const std::wstring& p) {
    const HANDLE h = CreateFileW(dlugi(p).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(h);
    return 0;
}
