// What the screen shows of a box: its icon, and a picture of it.
#include "pomoc.h"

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
        // At the size the box drew it, which is its own DPI's (a per-monitor aware box on a scaled screen,
        // a Windows Sandbox window at another scale), not this process's system metrics.
        const HICON h = static_cast<HICON>(LoadImageW(nullptr, id, IMAGE_ICON, s, w, 0));
        DrawIconEx(pamiec, 0, 0, h, s, w, 0, nullptr, DI_NORMAL);
        if (h) DestroyIcon(h);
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
