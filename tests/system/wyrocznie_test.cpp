// The rules that need no Windows, against Windows' own implementations of the same: CommandLineToArgvW,
// MultiByteToWideChar, CryptBinaryToString, and the real cmd.exe running the delayed deletion's command.
#include "kodowanie.h"
#include "opoznione.h"
#include "pliki.h"
#include "pomoc.h"
#include "utf.h"
#include "wiersz.h"
#include "wiersz_przypadki.h"
#include "wine.h"
#include <gtest/gtest.h>
#include <shellapi.h>
#include <thread>
#include <wincrypt.h>

namespace {
std::vector<std::string> systemowo(const std::string& wiersz) {
    int n = 0;
    LPWSTR* a = CommandLineToArgvW(w(wiersz).c_str(), &n);
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i) r.push_back(u(a[i]));
    LocalFree(a);
    return r;
}
} // namespace

// Where the splitting rule's table says that CommandLineToArgvW agrees, it does, on the arguments after the
// program's name.
TEST(Wyrocznie, CommandLineToArgvWSplitsAsTheRule) {
    for (const auto& p : przypadkiWiersza) {
        if (!p.jakSystem) continue;
        const auto s = systemowo(p.wiersz);
        EXPECT_EQ(std::vector<std::string>(s.begin() + 1, s.end()),
                  std::vector<std::string>(p.argumenty.begin() + 1, p.argumenty.end()))
            << p.wiersz;
    }
}

TEST(Wyrocznie, CommandLineToArgvWGivesBackEveryQuotedArgument) {
    for (const std::string a : argumentyDoZacytowania) {
        const std::string wiersz = "prog " + zacytuj(a) + " koniec";
        EXPECT_EQ(systemowo(wiersz), (std::vector<std::string>{"prog", a, "koniec"})) << wiersz;
    }
}

TEST(Wyrocznie, Utf16AsMultiByteToWideChar) {
    const std::string tekst = "Zażółć gęślą jaźń – 日本 \xF0\x9F\x98\x80";
    EXPECT_EQ(naUtf16(tekst), std::u16string(reinterpret_cast<const char16_t*>(w(tekst).c_str())));
}

TEST(Wyrocznie, Base64AsCryptBinaryToString) {
    std::string bajty;
    for (int n = 1; n < 40; ++n) {
        bajty += char(n * 97 + 13);
        DWORD dl = 0;
        CryptBinaryToStringA(reinterpret_cast<const BYTE*>(bajty.data()), DWORD(bajty.size()),
                             CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, nullptr, &dl);
        std::string sys(dl, '\0');
        CryptBinaryToStringA(reinterpret_cast<const BYTE*>(bajty.data()), DWORD(bajty.size()),
                             CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, sys.data(), &dl);
        sys.resize(dl);
        EXPECT_EQ(base64(bajty), sys);
    }
}

namespace {
std::string bezKrotkiej(const std::string&) {
    return {};
}
// The real cmd.exe with `ogon` after its name, in `katalog` and with the environment block `blok` (the test's
// own where null), waited for 30 s at most: its exit code; -1 when it did not start, -2 when it had not
// ended.
int cmdExe(const std::wstring& ogon, const wchar_t* katalog = nullptr, wchar_t* blok = nullptr) {
    std::wstring linia = L"cmd.exe " + ogon;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi;
    if (!CreateProcessW(L"C:\\windows\\system32\\cmd.exe", linia.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, blok, katalog, &si, &pi))
        return -1;
    DWORD kod = 0;
    const bool skonczony = WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0;
    GetExitCodeProcess(pi.hProcess, &kod);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return skonczony ? int(kod) : -2;
}
// Runs cmd.exe as the removal starts it, in `katalog`, with what the deletion adds to its environment (each
// case its own block, so that the cases run at once), and waits. Its PATH is the system's, where a player's
// ping is, whatever other tests of this program left in theirs.
void usunJakLauncher(const Usuniecie& d, const std::wstring& katalog,
                     const std::vector<std::string>& dodatki) {
    std::wstring blok = L"PATH=C:\\windows\\system32;C:\\windows";
    blok += L'\0';
    const LPWCH wlasne = GetEnvironmentStringsW();
    for (const wchar_t* e = wlasne; *e; e += wcslen(e) + 1)
        if (_wcsnicmp(e, L"PATH=", 5) != 0) blok += std::wstring(e) + L'\0';
    FreeEnvironmentStringsW(wlasne);
    for (const std::string& z : dodatki) blok += w(z) + L'\0';
    blok += L'\0';
    const int kod = cmdExe(w(d.polecenie), katalog.c_str(), blok.data());
    EXPECT_NE(kod, -1) << "cmd.exe did not start";
    EXPECT_NE(kod, -2) << "cmd.exe had not ended within 30 s";
}
} // namespace

// Both forms of the command as the real cmd.exe runs them, all at once: after its pause, "Bramor" goes with
// all it holds, and its neighbours stay; a file still held when the first try comes is tried again until it
// is let go; a "ping" planted where cmd.exe runs, or in the drive's root, is never run. The variable's form
// (what a profile too deep for a relative name gets) is run here on a short path, the same command, from the
// system folder: Wine's cmd.exe removes no path longer than MAX_PATH in any form.
TEST(Opoznione, CmdExeRemovesTheFolderAndNothingBeside) {
    wchar_t systemowy[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(systemowy, MAX_PATH), 0u);
    const Usuniecie zwykle = usuniecie("C:\\x\\Bramor", bezKrotkiej, u(systemowy));
    const Usuniecie gleboko =
        usuniecie("C:\\" + std::string(240, 'a') + "\\Bramor", bezKrotkiej, u(systemowy));
    ASSERT_EQ(gleboko.dodatki.size(), 2u);
    ASSERT_EQ(gleboko.katalog, u(systemowy));
    const struct {
        const char* opis;
        const Usuniecie& d;
        const wchar_t* pod; // the installation folder's parent, below the test's folder
        DWORD trzymanyMs;   // how long Bramor.exe is held open from the start
        bool podrzucony;    // a ping.bat where cmd.exe runs (the relative form) or in C:\ (the variable's)
    } przypadki[] = {
        {"by its name", zwykle, L"", 0, false},
        {"by the variable", gleboko, L"", 0, false},
        {"by its name, the file held for 4 s", zwykle, L"", 4000, false},
        {"by the variable, the file held for 4 s", gleboko, L"", 4000, false},
        {"by the variable, a path of what cmd.exe expands", gleboko, L"\\a b&c^d!e %WABIK%! ^& (1)", 0,
         false},
        {"by its name, a ping planted where it runs", zwykle, L"", 0, true},
        {"by the variable, a ping planted in the drive's root", gleboko, L"", 0, true},
    };
    // Where a second expansion of the value would lead.
    SetEnvironmentVariableW(L"WABIK", L"wabik");
    // A planted ping leaves a mark in the folder of the case that planted it, and pings as the real one does.
    const std::wstring korzen = L"C:\\ping.bat";
    const std::string podrzutek =
        "@echo %CD%>>\"%~dp0podrzucony.txt\"\r\n@C:\\windows\\system32\\ping.exe %*\r\n";
    std::vector<std::wstring> bazy;
    std::vector<std::thread> przebiegi;
    for (const auto& p : przypadki) {
        const std::wstring baza = nowyKatalog(L"opoznione-" + std::to_wstring(bazy.size())), k = baza + p.pod;
        bazy.push_back(baza);
        zalozKatalogi(k + L"\\Bramor\\resources");
        zapisz(k + L"\\Bramor\\resources\\x.js", "x");
        zapisz(k + L"\\Bramor\\Bramor.exe", "exe");
        zalozKatalogi(k + L"\\Bramorek");
        zapisz(k + L"\\obok.txt", "obok");
        const std::wstring wabik = baza + L"\\a b&c^d!e wabik! ^& (1)\\Bramor";
        zalozKatalogi(wabik);
        zapisz(wabik + L"\\cenne.txt", "cenne");
        if (p.podrzucony) zapisz(p.d.dodatki.size() == 1 ? k + L"\\ping.bat" : korzen, podrzutek);
    }
    for (size_t i = 0; i < std::size(przypadki); ++i)
        przebiegi.emplace_back([&, i] {
            const auto& p = przypadki[i];
            const std::wstring k = bazy[i] + p.pod;
            HANDLE h = INVALID_HANDLE_VALUE;
            if (p.trzymanyMs)
                h = CreateFileW((k + L"\\Bramor\\Bramor.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
            std::thread puszcza([&] {
                Sleep(p.trzymanyMs);
                if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
            });
            const ULONGLONG t = GetTickCount64();
            // The variable's form from the folder it names, on this short path.
            std::vector<std::string> dodatki = p.d.dodatki;
            if (dodatki.size() == 2) dodatki[1] = "BRAMOR_USUN=\\\\?\\" + u(k) + "\\Bramor";
            usunJakLauncher(p.d, dodatki.size() == 1 ? k : w(p.d.katalog), dodatki);
            puszcza.join();
            EXPECT_GE(GetTickCount64() - t, p.trzymanyMs) << p.opis;
        });
    for (auto& t : przebiegi) t.join();
    DeleteFileW(korzen.c_str());
    SetEnvironmentVariableW(L"WABIK", nullptr);
    for (size_t i = 0; i < std::size(przypadki); ++i) {
        const auto& p = przypadki[i];
        SCOPED_TRACE(p.opis);
        const std::wstring baza = bazy[i], k = baza + p.pod,
                           wabik = baza + L"\\a b&c^d!e wabik! ^& (1)\\Bramor";
        EXPECT_TRUE(jestKatalogiem(k + L"\\Bramorek"));
        EXPECT_EQ(czytaj(k + L"\\obok.txt"), "obok");
        if (wcschr(p.pod, L'%'))
            jakNaWindows(!jest(k + L"\\Bramor") && jest(wabik + L"\\cenne.txt"),
                         "cmd.exe expands %NAME% again inside a variable's value");
        else
            EXPECT_FALSE(jest(k + L"\\Bramor"));
        if (p.podrzucony && p.d.dodatki.size() == 1)
            jakNaWindows(
                !jest(k + L"\\podrzucony.txt"),
                "cmd.exe runs a program in its current folder despite NoDefaultCurrentDirectoryInExePath");
        else
            EXPECT_FALSE(jest(L"C:\\podrzucony.txt") || jest(k + L"\\podrzucony.txt"))
                << "a planted ping ran";
    }
}

// What only Windows shows: a folder past 476 units on the variable's form goes whole (its parent's elements
// of eight letters, which are their own short forms), and junctions, inside the folder or the folder itself
// one, go without what they lead to (rmdir /s removes a junction, not its target: Microsoft's rmdir page).
TEST(Opoznione, OnWindowsADeepFolderGoesAndJunctionsKeepTheirTargets) {
    if (podWine())
        GTEST_SKIP() << "Wine's cmd.exe removes no path past MAX_PATH, and Wine makes no junctions";
    wchar_t systemowy[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(systemowy, MAX_PATH), 0u);
    const std::wstring baza = nowyKatalog(L"opoznione-windows");
    std::wstring gleboki = baza;
    while (gleboki.size() < 500) gleboki += L"\\gggggggg";
    // A junction inside the folder, and the folder itself a junction, each to a target with a file.
    const std::wstring wewnatrz = baza + L"\\wewnatrz", sam = baza + L"\\sam";
    for (const std::wstring& k : {gleboki, wewnatrz, sam}) {
        zalozKatalogi(k + L"\\cel");
        zapisz(k + L"\\cel\\cenne.txt", "cenne");
    }
    zalozKatalogi(gleboki + L"\\Bramor\\resources");
    zapisz(gleboki + L"\\Bramor\\Bramor.exe", "exe");
    zalozKatalogi(wewnatrz + L"\\Bramor");
    zapisz(wewnatrz + L"\\Bramor\\Bramor.exe", "exe");
    ASSERT_EQ(cmdExe(L"/d /c mklink /J \"" + wewnatrz + L"\\Bramor\\lacze\" \"" + wewnatrz + L"\\cel\""), 0);
    ASSERT_EQ(cmdExe(L"/d /c mklink /J \"" + sam + L"\\Bramor\" \"" + sam + L"\\cel\""), 0);
    ASSERT_TRUE(jest(sam + L"\\Bramor\\cenne.txt"));
    const Usuniecie d = usuniecie(u(gleboki) + "\\Bramor", krotka, u(systemowy)),
                    wd = usuniecie(u(wewnatrz) + "\\Bramor", krotka, u(systemowy)),
                    sd = usuniecie(u(sam) + "\\Bramor", krotka, u(systemowy));
    ASSERT_EQ(d.katalog, u(systemowy)) << "a deep folder by the variable";
    ASSERT_EQ(d.dodatki.size(), 2u);
    std::thread t[] = {std::thread([&] { usunJakLauncher(d, w(d.katalog), d.dodatki); }),
                       std::thread([&] { usunJakLauncher(wd, w(wd.katalog), wd.dodatki); }),
                       std::thread([&] { usunJakLauncher(sd, w(sd.katalog), sd.dodatki); })};
    for (auto& w : t) w.join();
    for (const std::wstring& k : {gleboki, wewnatrz, sam}) {
        SCOPED_TRACE(u(k).substr(0, 80));
        EXPECT_FALSE(jest(k + L"\\Bramor"));
        EXPECT_EQ(czytaj(k + L"\\cel\\cenne.txt"), "cenne");
    }
}
