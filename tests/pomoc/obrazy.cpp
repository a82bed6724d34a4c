// What the screen shows of a box: its icon, and a picture of it.
#include "pomoc.h"

namespace {
// The box's icon control: the visible Static control of style SS_ICON; null without one (Wine keeps a hidden
// one in a box without an icon).
HWND kontrolkaIkony(HWND pudelko) {
    for (HWND c = GetWindow(pudelko, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t klasa[16];
        GetClassNameW(c, klasa, 16);
        if (lstrcmpiW(klasa, L"Static") == 0 && IsWindowVisible(c) &&
            (GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return c;
    }
    return nullptr;
}

// Which of the system's icons `rysuj` draws on a memory bitmap of the control's size filled with `tlo`: each
// is drawn there in turn at that size, which is the box's own DPI's (a per-monitor aware box on a scaled
// screen, a Windows Sandbox window at another scale), not this process's system metrics.
template <typename F> std::string ktoraIkona(int s, int w, COLORREF tlo, F rysuj) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), s, -w, 1, 32, BI_RGB};
    void* bity = nullptr;
    const HBITMAP obraz = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bity, nullptr, 0);
    const HDC pamiec = CreateCompatibleDC(nullptr);
    const HGDIOBJ stary = SelectObject(pamiec, obraz);
    const auto* piksele = static_cast<const DWORD*>(bity);
    const RECT cale{0, 0, s, w};
    const HBRUSH pedzel = CreateSolidBrush(tlo);
    FillRect(pamiec, &cale, pedzel);
    rysuj(pamiec);
    GdiFlush();
    const std::vector<DWORD> zrzut(piksele, piksele + size_t(s) * w);
    std::string wynik = "inna";
    const std::pair<const char*, LPCWSTR> ikony[] = {{"blad", IDI_ERROR},
                                                     {"informacja", IDI_INFORMATION},
                                                     {"pytanie", IDI_QUESTION},
                                                     {"ostrzezenie", IDI_WARNING}};
    for (const auto& [nazwa, id] : ikony) {
        FillRect(pamiec, &cale, pedzel);
        const HICON h = static_cast<HICON>(LoadImageW(nullptr, id, IMAGE_ICON, s, w, 0));
        DrawIconEx(pamiec, 0, 0, h, s, w, 0, nullptr, DI_NORMAL);
        if (h) DestroyIcon(h);
        GdiFlush();
        if (std::equal(zrzut.begin(), zrzut.end(), piksele)) {
            wynik = nazwa;
            break;
        }
    }
    DeleteObject(pedzel);
    SelectObject(pamiec, stary);
    DeleteDC(pamiec);
    DeleteObject(obraz);
    return wynik;
}
} // namespace

std::string ikonaPudelka(HWND pudelko) {
    const HWND ik = kontrolkaIkony(pudelko);
    if (!ik) return "brak";
    RECT r;
    GetWindowRect(ik, &r);
    const int s = r.right - r.left, w = r.bottom - r.top;
    if (s <= 0 || w <= 0) return "inna";
    const HDC ekran = GetDC(nullptr);
    const COLORREF tlo = GetPixel(ekran, r.left - 1, r.top); // the box around the control
    const std::string wynik =
        ktoraIkona(s, w, tlo, [&](HDC pamiec) { BitBlt(pamiec, 0, 0, s, w, ekran, r.left, r.top, SRCCOPY); });
    ReleaseDC(nullptr, ekran);
    return wynik;
}

std::string ikonaKontrolki(HWND pudelko) {
    const HWND ik = kontrolkaIkony(pudelko);
    if (!ik) return "brak";
    RECT r;
    GetClientRect(ik, &r);
    const auto h = reinterpret_cast<HICON>(SendMessageW(ik, STM_GETICON, 0, 0));
    if (!h) return "brak"; // Wine's box without an icon keeps the control, empty
    if (r.right <= 0 || r.bottom <= 0) return "inna";
    return ktoraIkona(r.right, r.bottom, RGB(255, 0, 255), [&](HDC pamiec) {
        DrawIconEx(pamiec, 0, 0, h, r.right, r.bottom, 0, nullptr, DI_NORMAL);
    });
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

bool zapiszObraz(HWND okno, const std::wstring& plik, int margines) {
    static const bool gdiplus = [] {
        ULONG_PTR t = 0;
        const StartGdiplus s;
        return GdiplusStartup(&t, &s, nullptr) == 0;
    }();
    RECT r;
    if (!gdiplus || !GetWindowRect(okno, &r)) return false;
    r = {std::max(r.left - margines, 0L), std::max(r.top - margines, 0L), r.right + margines,
         r.bottom + margines};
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
