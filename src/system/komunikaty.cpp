#include "komunikaty.h"
#include "nazwy.h"
#include "szerokie.h"

int komunikat(std::string_view tekst, unsigned styl) {
    using MessageBox = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT);
    // user32.dll is loaded at the first box only, so that a launcher that shows none never loads it.
    static const MessageBox pokaz = [] {
        const HMODULE m = LoadLibraryW(L"user32.dll");
        return m ? reinterpret_cast<MessageBox>(reinterpret_cast<void*>(GetProcAddress(m, "MessageBoxW")))
                 : nullptr;
    }();
    if (!pokaz) return 0;
    const std::wstring t = szerokie(tekst);
    // A text holding NUL cannot be handed over whole: it goes as a null pointer rather than cut short.
    const bool nul = tekst.find('\0') != std::string_view::npos;
    const std::wstring podpis = szerokie(nazwa);
    return pokaz(nullptr, nul ? nullptr : t.c_str(), podpis.c_str(), styl | MB_SETFOREGROUND);
}

void komunikatBledu(std::string_view tekst) {
    komunikat(tekst, MB_ICONERROR | MB_OK);
}

void komunikatInformacji(std::string_view tekst) {
    komunikat(tekst, MB_ICONINFORMATION | MB_OK);
}

bool pytanie(std::string_view tekst) {
    return komunikat(tekst, MB_ICONQUESTION | MB_YESNO) == IDYES;
}
