#include "kolej.h"
#include "bledy_systemu.h"
#include "szerokie.h"
#include "uchwyty.h"

void Zwalniacz::operator()(void* mutex) const {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

Kolej czekajNaKolej(unsigned ms, const char* blokada) {
    const std::wstring nazwaW = szerokie(blokada);
    const ULONGLONG koniec = GetTickCount64() + ms;
    const auto zaDlugo = [&]() -> Kolej {
        return {nullptr, "another installation did not finish within " + std::to_string(ms / 1000) + " s"};
    };
    while (true) {
        Uchwyt m = uchwyt(CreateMutexW(nullptr, FALSE, nazwaW.c_str()));
        if (!m) {
            const DWORD kod = GetLastError();
            // A mutex made by an elevated process, or by another user, refuses this one access: held, for as
            // long as its maker keeps it.
            if (kod != ERROR_ACCESS_DENIED)
                return {nullptr, std::string("lock ") + blokada + ": " + opisBledu(kod)};
            if (GetTickCount64() >= koniec) return zaDlugo();
            Sleep(100);
            continue;
        }
        const ULONGLONG teraz = GetTickCount64();
        switch (WaitForSingleObject(m.get(), teraz < koniec ? DWORD(koniec - teraz) : 0)) {
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED:
            return {Blokada(m.release()), std::nullopt};
        case WAIT_TIMEOUT:
            return zaDlugo();
        default: {
            const DWORD kod = GetLastError();
            return {nullptr, std::string("wait ") + blokada + ": " + opisBledu(kod)};
        }
        }
    }
}
