#include "kolej.h"
#include "bledy_systemu.h"
#include "szerokie.h"
#include "uchwyty.h"

void Zwalniacz::operator()(void* mutex) const {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

void Zamykacz::operator()(void* uchwyt) const {
    CloseHandle(uchwyt);
}

Kolej czekajNaKolej(unsigned ms, const char* blokada) {
    const std::wstring nazwaW = szerokie(blokada);
    const ULONGLONG koniec = GetTickCount64() + ms;
    while (true) {
        Uchwyt m = uchwyt(CreateMutexW(nullptr, FALSE, nazwaW.c_str()));
        if (!m) {
            const DWORD kod = GetLastError();
            // A mutex made by an elevated process, or by another user, refuses this one access: held, for as
            // long as its maker keeps it. A name refused to the end may be one this user can never open, so
            // the refusal is what is reported then.
            if (kod != ERROR_ACCESS_DENIED || GetTickCount64() >= koniec)
                return {nullptr, bladPliku("lock", blokada, kod)};
            Sleep(100);
            continue;
        }
        const ULONGLONG teraz = GetTickCount64();
        switch (WaitForSingleObject(m.get(), teraz < koniec ? DWORD(koniec - teraz) : 0)) {
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED:
            return {Blokada(m.release()), std::nullopt};
        case WAIT_TIMEOUT:
            return {nullptr, "another installation did not finish within " +
                                 std::to_string(static_cast<unsigned long>(ms / 1000)) + " s"};
        default: {
            const DWORD kod = GetLastError();
            return {nullptr, bladPliku("wait", blokada, kod)};
        }
        }
    }
}

Oznaczenie oznaczUsuwanie(const char* znacznik) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    Znacznik z(CreateEventW(&sa, TRUE, FALSE, szerokie(znacznik).c_str()));
    if (!z) {
        const DWORD kod = GetLastError();
        return {nullptr, bladPliku("mark", znacznik, kod)};
    }
    return {std::move(z), std::nullopt};
}

Blad czekajNaUsuniecie(unsigned ms, const char* znacznik) {
    const std::wstring nazwaW = szerokie(znacznik);
    const ULONGLONG koniec = GetTickCount64() + ms;
    while (true) {
        const Uchwyt z = uchwyt(OpenEventW(SYNCHRONIZE, FALSE, nazwaW.c_str()));
        const DWORD kod = z ? 0 : GetLastError();
        // Gone only when no object of that name is left. A mark this user may not open is someone's mark
        // too, waited for as held; a name held by another kind of object is no removal's, and no wait ends
        // it: its own error at once, as the lock's.
        if (kod == ERROR_FILE_NOT_FOUND) return std::nullopt;
        if ((kod && kod != ERROR_ACCESS_DENIED) || GetTickCount64() >= koniec)
            return kod ? bladPliku("mark", znacznik, kod)
                       : "an earlier removal was still deleting the installation folder";
        Sleep(100);
    }
}
