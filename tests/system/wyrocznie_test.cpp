// The rules that need no Windows, against Windows' own implementations of the same: CommandLineToArgvW,
// MultiByteToWideChar, CryptBinaryToString, and the real cmd.exe running the delayed deletion's command.
#include "kodowanie.h"
#include "opoznione.h"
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
// Runs cmd.exe as the removal starts it, with `zmienna` (NAME=value) added to its environment, and waits. Its
// PATH is the system's, where a player's ping is, whatever other tests of this program left in theirs.
void usunJakLauncher(const Usuniecie& d, const std::wstring& katalog, const std::string& zmienna) {
    wchar_t sciezki[32767];
    const DWORD n = GetEnvironmentVariableW(L"PATH", sciezki, 32767);
    SetEnvironmentVariableW(L"PATH", L"C:\\windows\\system32;C:\\windows");
    const size_t r = zmienna.find('=');
    if (r != std::string::npos)
        SetEnvironmentVariableW(w(zmienna.substr(0, r)).c_str(), w(zmienna.substr(r + 1)).c_str());
    std::wstring linia = L"cmd.exe " + w(d.polecenie);
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi;
    const BOOL ok = CreateProcessW(L"C:\\windows\\system32\\cmd.exe", linia.data(), nullptr, nullptr, FALSE,
                                   CREATE_NO_WINDOW, nullptr, katalog.c_str(), &si, &pi);
    if (r != std::string::npos) SetEnvironmentVariableW(w(zmienna.substr(0, r)).c_str(), nullptr);
    SetEnvironmentVariableW(L"PATH", n ? sciezki : nullptr);
    ASSERT_TRUE(ok);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}
} // namespace

// Both forms of the command as the real cmd.exe runs them: after its pause, "Bramor" goes with all it holds,
// and its neighbours stay; a file still held when the first try comes is tried again until it is let go. The
// variable's form (what a profile too deep for a relative name gets) is run here on a short path, the same
// command: Wine's cmd.exe removes no path longer than MAX_PATH in any form.
TEST(Opoznione, CmdExeRemovesTheFolderAndNothingBeside) {
    const Usuniecie zwykle = usuniecie("C:\\x\\Bramor", bezKrotkiej);
    const Usuniecie gleboko = usuniecie("C:\\" + std::string(240, 'a') + "\\Bramor", bezKrotkiej);
    ASSERT_EQ(gleboko.dodatki.size(), 1u);
    const struct {
        const char* opis;
        const Usuniecie& d;
        const wchar_t* pod; // the installation folder's parent, below the test's folder
        DWORD trzymanyMs;   // how long Bramor.exe is held open from the start
    } przypadki[] = {
        {"by its name", zwykle, L"", 0},
        {"by the variable", gleboko, L"", 0},
        {"by its name, the file held for 4 s", zwykle, L"", 4000},
        {"by the variable, the file held for 4 s", gleboko, L"", 4000},
        {"by the variable, a path of what cmd.exe expands", gleboko, L"\\a b&c^d!e %WABIK%! ^& (1)", 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const std::wstring baza = nowyKatalog(L"opoznione"), k = baza + p.pod;
        zalozKatalogi(k + L"\\Bramor\\resources");
        zapisz(k + L"\\Bramor\\resources\\x.js", "x");
        zapisz(k + L"\\Bramor\\Bramor.exe", "exe");
        zalozKatalogi(k + L"\\Bramorek");
        zapisz(k + L"\\obok.txt", "obok");
        // Where a second expansion of the value would lead.
        SetEnvironmentVariableW(L"WABIK", L"wabik");
        const std::wstring wabik = baza + L"\\a b&c^d!e wabik! ^& (1)\\Bramor";
        zalozKatalogi(wabik);
        zapisz(wabik + L"\\cenne.txt", "cenne");
        HANDLE h = INVALID_HANDLE_VALUE;
        if (p.trzymanyMs)
            h = CreateFileW((k + L"\\Bramor\\Bramor.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
        std::thread puszcza([&] {
            Sleep(p.trzymanyMs);
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        });
        const ULONGLONG t = GetTickCount64();
        usunJakLauncher(p.d, p.d.dodatki.empty() ? k : k.substr(0, 3),
                        p.d.dodatki.empty() ? "" : "BRAMOR_USUN=\\\\?\\" + u(k) + "\\Bramor");
        puszcza.join();
        SetEnvironmentVariableW(L"WABIK", nullptr);
        EXPECT_GE(GetTickCount64() - t, p.trzymanyMs);
        EXPECT_TRUE(jestKatalogiem(k + L"\\Bramorek"));
        EXPECT_EQ(czytaj(k + L"\\obok.txt"), "obok");
        if (wcschr(p.pod, L'%'))
            jakNaWindows(!jest(k + L"\\Bramor") && jest(wabik + L"\\cenne.txt"),
                         "cmd.exe expands %NAME% again inside a variable's value");
        else
            EXPECT_FALSE(jest(k + L"\\Bramor"));
    }
}
