// A GUI program with the launcher's replacements for the C++ library's failures, made to fail the way its
// argument says: "new" (an allocation that cannot succeed), "dlugosc" (a string beyond its limit), "abort".
#include <cstdlib>
#include <cstring>
#include <string>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR wiersz, int) {
    volatile std::size_t duzo = ~std::size_t(0) / 4;
    if (!wcscmp(wiersz, L"new")) {
        // Kept where the compiler cannot drop the allocation.
        static char* volatile p;
        p = new char[duzo];
        return p != nullptr;
    }
    if (!wcscmp(wiersz, L"dlugosc")) {
        std::string s;
        s.resize(s.max_size() + duzo);
        return int(s.size());
    }
    if (!wcscmp(wiersz, L"abort")) std::abort();
    return 0;
}
