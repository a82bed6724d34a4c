#include "pomoc.h"
#include "sciezki_testow.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <thread>

std::wstring w(const std::string& s) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring r(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), r.data(), n);
    return r;
}

std::string u(const std::wstring& s) {
    if (s.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
    std::string r(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), r.data(), n, nullptr, nullptr);
    return r;
}

std::wstring zmiennaTestu(const wchar_t* nazwa) {
    wchar_t b[32768];
    const DWORD n = GetEnvironmentVariableW(nazwa, b, 32768);
    return std::wstring(b, n < 32768 ? n : 0);
}

std::wstring zestaw() {
    static const std::wstring folder = zmiennaTestu(L"BRAMOR_ZESTAW");
    return folder;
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
std::wstring nagrywaczExe() {
    return sciezkaBudowy(NAGRYWACZ_EXE);
}

std::wstring podrzutekDll() {
    return sciezkaBudowy(PODRZUTEK_DLL);
}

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
    if (h == INVALID_HANDLE_VALUE) return "<brak pliku>";
    std::string r;
    char bufor[65536];
    DWORD n;
    while (ReadFile(h, bufor, sizeof bufor, &n, nullptr) && n) r.append(bufor, n);
    CloseHandle(h);
    return r;
}

void zapisz(const std::wstring& p, const std::string& tresc) {
    const HANDLE h = CreateFileW(dlugi(p).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, tresc.data(), DWORD(tresc.size()), &n, nullptr);
    CloseHandle(h);
}

void kopiujPlik(const std::wstring& z, const std::wstring& do_) {
    CopyFileW(dlugi(z).c_str(), dlugi(do_).c_str(), FALSE);
}

DWORD odmowaZapisu(const std::wstring& p) {
    const HANDLE h = CreateFileW(dlugi(p).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(h);
    return 0;
}

std::string systemowy(DWORD kod) {
    wchar_t b[1024];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, kod, 0x409,
                             b, 1024, nullptr);
    if (!n)
        n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, kod, 0, b,
                           1024, nullptr);
    // Wine has no text for some codes (258, the wait's timeout): then the number, as for any message missing.
    if (!n) return "winapi error #" + std::to_string(kod);
    while (n && (b[n - 1] == L'\r' || b[n - 1] == L'\n')) --n;
    return u(std::wstring(b, n));
}

std::string wartosc(const Nagranie& n, const std::string& klucz) {
    for (const auto& [k, v] : n)
        if (k == klucz) return v;
    return "<brak " + klucz + ">";
}

std::vector<std::string> wszystkie(const Nagranie& n, const std::string& klucz) {
    std::vector<std::string> r;
    for (const auto& [k, v] : n)
        if (k == klucz) r.push_back(v);
    return r;
}

std::vector<Nagranie> nagrania(const std::wstring& folder, const std::wstring& nazwa, size_t ile, DWORD ms) {
    const DWORD koniec = GetTickCount() + ms;
    while (true) {
        std::vector<Nagranie> r;
        bool wszystkieGotowe = true;
        for (int k = 1;; ++k) {
            const std::wstring p = folder + L"\\" + nazwa + L"-" + std::to_wstring(k) + L".txt";
            if (!jest(p)) break;
            const std::string t = czytaj(p);
            if (t.find("koniec=1\n") == std::string::npos) wszystkieGotowe = false;
            Nagranie n;
            for (size_t i = 0; i < t.size();) {
                size_t j = t.find('\n', i);
                if (j == std::string::npos) j = t.size();
                const std::string l = t.substr(i, j - i);
                const size_t rowna = l.find('=');
                if (rowna != std::string::npos) n.emplace_back(l.substr(0, rowna), l.substr(rowna + 1));
                i = j + 1;
            }
            r.push_back(std::move(n));
        }
        if ((r.size() >= ile && wszystkieGotowe) || GetTickCount() > koniec) return r;
        Sleep(50);
    }
}

std::string ikonaPudelka(HWND pudelko) {
    HWND ik = nullptr;
    for (HWND c = GetWindow(pudelko, GW_CHILD); c && !ik; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t klasa[16];
        GetClassNameW(c, klasa, 16);
        if (lstrcmpiW(klasa, L"Static") == 0 && (GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            ik = c;
    }
    if (!ik) return "brak";
    RECT r;
    GetWindowRect(ik, &r);
    const int s = r.right - r.left, w = r.bottom - r.top;
    if (s <= 0 || w <= 0) return "inna";
    const HDC ekran = GetDC(nullptr);
    const COLORREF tlo = GetPixel(ekran, r.left - 1, r.top); // the box around the control
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), s, -w, 1, 32, BI_RGB};
    void* bity = nullptr;
    const HBITMAP obraz = CreateDIBSection(ekran, &bi, DIB_RGB_COLORS, &bity, nullptr, 0);
    const HDC pamiec = CreateCompatibleDC(ekran);
    const HGDIOBJ stary = SelectObject(pamiec, obraz);
    const auto* piksele = static_cast<const DWORD*>(bity);
    BitBlt(pamiec, 0, 0, s, w, ekran, r.left, r.top, SRCCOPY);
    GdiFlush();
    const std::vector<DWORD> zrzut(piksele, piksele + size_t(s) * w);
    std::string wynik = "inna";
    const std::pair<const char*, LPCWSTR> ikony[] = {{"blad", IDI_ERROR},
                                                     {"informacja", IDI_INFORMATION},
                                                     {"pytanie", IDI_QUESTION},
                                                     {"ostrzezenie", IDI_WARNING}};
    for (const auto& [nazwa, id] : ikony) {
        const HBRUSH pedzel = CreateSolidBrush(tlo);
        const RECT cale{0, 0, s, w};
        FillRect(pamiec, &cale, pedzel);
        DeleteObject(pedzel);
        DrawIconEx(pamiec, 0, 0, LoadIconW(nullptr, id), 0, 0, 0, nullptr, DI_NORMAL);
        GdiFlush();
        if (std::equal(zrzut.begin(), zrzut.end(), piksele)) {
            wynik = nazwa;
            break;
        }
    }
    SelectObject(pamiec, stary);
    DeleteDC(pamiec);
    DeleteObject(obraz);
    ReleaseDC(nullptr, ekran);
    return wynik;
}

namespace {
// GDI+'s flat interface, which writes the PNG (gdiplus.dll, on every Windows and in Wine).
struct StartGdiplus {
    UINT32 wersja = 1;
    void* zdarzenia = nullptr;
    BOOL bezWatku = FALSE, bezKodekow = FALSE;
};
extern "C" int WINAPI GdiplusStartup(ULONG_PTR*, const StartGdiplus*, void*);
extern "C" int WINAPI GdipCreateBitmapFromHBITMAP(HBITMAP, HPALETTE, void**);
extern "C" int WINAPI GdipSaveImageToFile(void*, const WCHAR*, const CLSID*, const void*);
extern "C" int WINAPI GdipDisposeImage(void*);
} // namespace

bool zapiszObraz(HWND okno, const std::wstring& plik) {
    static const bool gdiplus = [] {
        ULONG_PTR t = 0;
        const StartGdiplus s;
        return GdiplusStartup(&t, &s, nullptr) == 0;
    }();
    RECT r;
    if (!gdiplus || !GetWindowRect(okno, &r)) return false;
    const HDC ekran = GetDC(nullptr);
    const HDC pamiec = CreateCompatibleDC(ekran);
    const HBITMAP obraz = CreateCompatibleBitmap(ekran, r.right - r.left, r.bottom - r.top);
    const HGDIOBJ stary = SelectObject(pamiec, obraz);
    BitBlt(pamiec, 0, 0, r.right - r.left, r.bottom - r.top, ekran, r.left, r.top, SRCCOPY);
    SelectObject(pamiec, stary);
    void* bitmapa = nullptr;
    // The PNG encoder's class identifier.
    const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    const bool zapisany = GdipCreateBitmapFromHBITMAP(obraz, nullptr, &bitmapa) == 0 &&
                          GdipSaveImageToFile(bitmapa, plik.c_str(), &png, nullptr) == 0;
    if (bitmapa) GdipDisposeImage(bitmapa);
    DeleteObject(obraz);
    DeleteDC(pamiec);
    ReleaseDC(nullptr, ekran);
    return zapisany;
}

Okno odpowiedz(HWND h, int przycisk) {
    Okno o;
    wchar_t t[4096];
    t[GetWindowTextW(h, t, 4096)] = 0;
    o.podpis = u(t);
    t[GetDlgItemTextW(h, 0xFFFF, t, 4096)] = 0; // the box's text is the static control 0xFFFF
    o.tekst = u(t);
    for (int id : {IDOK, IDCANCEL, IDYES, IDNO})
        if (GetDlgItem(h, id)) o.przyciski.push_back(id);
    o.odpowiedziane = GetTickCount64();
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(przycisk, BN_CLICKED), LPARAM(GetDlgItem(h, przycisk)));
    return o;
}

namespace {
struct Szukane {
    DWORD pid;
    std::vector<HWND> okna;
};

BOOL CALLBACK znajdz(HWND h, LPARAM l) {
    auto* s = reinterpret_cast<Szukane*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    wchar_t klasa[64];
    GetClassNameW(h, klasa, 64);
    if (pid == s->pid && std::wstring(klasa) == L"#32770" && IsWindowVisible(h)) s->okna.push_back(h);
    return TRUE;
}
} // namespace

std::vector<HWND> pudelka(DWORD pid) {
    Szukane s{pid, {}};
    EnumWindows(znajdz, reinterpret_cast<LPARAM>(&s));
    return s.okna;
}

Przebieg uruchomIOdpowiadaj(const std::wstring& exe, const std::wstring& wiersz,
                            const std::vector<std::wstring>& srodowisko, const std::wstring& katalog,
                            std::vector<int> odpowiedzi, DWORD zwlokaMs, DWORD czasMs) {
    Przebieg p;
    std::wstring blok;
    for (const auto& e : srodowisko) blok += e + L'\0';
    blok += L'\0';
    std::wstring linia = wiersz;
    // Everything the launcher starts runs in one job: the test waits for all of it to end, and closing the
    // job ends whatever still hangs, so a hang fails this test and nothing outlives it.
    const HANDLE praca = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
    limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(praca, JobObjectExtendedLimitInformation, &limit, sizeof limit);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // A start that Wine lost before the program's first instruction is tried again (wine.h); any other
    // failure, and a third one of these, fail the test.
    for (int proba = 1;; ++proba) {
        if (CreateProcessW(exe.c_str(), linia.data(), nullptr, nullptr, FALSE,
                           CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED, blok.data(),
                           katalog.empty() ? nullptr : katalog.c_str(), &si, &pi))
            break;
        const DWORD kod = GetLastError();
        if (!startZgubionyPrzezWine(kod) || proba == 3) {
            p.blad = "CreateProcessW: " + systemowy(kod);
            CloseHandle(praca);
            return p;
        }
        linia = wiersz;
        Sleep(200);
    }
    if (!AssignProcessToJobObject(praca, pi.hProcess))
        p.blad = "AssignProcessToJobObject: " + systemowy(GetLastError());
    ResumeThread(pi.hThread);
    std::set<HWND> odpowiedziane;
    const bool ekran = rysuje();
    const std::wstring obrazy = zmiennaTestu(L"BRAMOR_OBRAZY"); // where the boxes' pictures go, if anywhere
    size_t nastepna = 0;
    const DWORD koniec = GetTickCount() + czasMs;
    while (WaitForSingleObject(pi.hProcess, 20) == WAIT_TIMEOUT) {
        if (GetTickCount() > koniec) {
            TerminateProcess(pi.hProcess, 99);
            break;
        }
        for (HWND h : pudelka(pi.dwProcessId)) {
            if (odpowiedziane.count(h)) continue;
            const ULONGLONG widziane = GetTickCount64();
            bool naWierzchu = GetForegroundWindow() == h;
            Sleep(zwlokaMs);
            std::string ikona = ikonaPudelka(h);
            // On a real display the box may still be on its way up and unpainted: give it a moment. The null
            // driver draws nothing, and there the wait would only cost time.
            for (int i = 0; ekran && i < 40 && (ikona == "inna" || !naWierzchu); ++i) {
                Sleep(50);
                naWierzchu = GetForegroundWindow() == h;
                ikona = ikonaPudelka(h);
            }
            if (!obrazy.empty())
                zapiszObraz(h, obrazy + L"\\" + std::to_wstring(p.okna.size() + 1) + L".png");
            p.okna.push_back(odpowiedz(h, nastepna < odpowiedzi.size() ? odpowiedzi[nastepna++] : IDOK));
            p.okna.back().widziane = widziane;
            p.okna.back().naWierzchu = naWierzchu;
            p.okna.back().ikona = ikona;
            odpowiedziane.insert(h);
        }
    }
    p.skonczyl = WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0 && GetTickCount() <= koniec;
    p.koniec = GetTickCount64();
    GetExitCodeProcess(pi.hProcess, &p.kod);
    // Then its children: the script, the browser, the delayed deletion. (Wine's desktop process, were a box
    // to start it, would join the job and outlive the test: scripts/wine.sh starts it before the tests.)
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION r{};
    while (QueryInformationJobObject(praca, JobObjectBasicAccountingInformation, &r, sizeof r, nullptr) &&
           r.ActiveProcesses > 0 && GetTickCount() <= koniec)
        Sleep(20);
    p.wszystkieSkonczyly = p.skonczyl && r.ActiveProcesses == 0;
    p.koniecWszystkich = GetTickCount64();
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(praca);
    return p;
}

std::vector<Przebieg> uruchomRazem(size_t ile, const std::wstring& exe, const std::wstring& wiersz,
                                   const std::vector<std::wstring>& srodowisko, const std::wstring& katalog) {
    std::vector<Przebieg> wyniki(ile);
    std::vector<std::thread> watki;
    for (Przebieg& w : wyniki)
        watki.emplace_back([&] { w = uruchomIOdpowiadaj(exe, wiersz, srodowisko, katalog); });
    for (std::thread& t : watki) t.join();
    return wyniki;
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
