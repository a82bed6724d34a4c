// The launcher is built without exceptions. The C++ library still reports a failed allocation or a length
// beyond its limits by throwing; these replacements end the process at once instead, so the exception
// machinery (with its demangler and printf) stays out of the executable: about a third of its size.
// They end it quietly with exit code 3: the C runtime's abort() shows a "Runtime error" box of its own in a
// GUI program (Wine's msvcrt does too; README: Wine is not Windows), and the player is to see no box that is
// not the launcher's.
#include <cstdlib>
#include <new>
#include <windows.h>

namespace {
[[noreturn]] void koniec() {
    // Nothing more runs in this process: no exit handlers, no DLL notifications, in whatever state it is.
    TerminateProcess(GetCurrentProcess(), 3);
    __builtin_unreachable();
}
} // namespace

// What the C++ library itself calls when it gives up (std::terminate, a pure virtual call).
extern "C" void abort() {
    koniec();
}

void* operator new(std::size_t n) {
    if (void* p = std::malloc(n ? n : 1)) return p;
    koniec();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace std {
void __throw_bad_alloc() {
    koniec();
}
void __throw_bad_array_new_length() {
    koniec();
}
void __throw_length_error(const char*) {
    koniec();
}
void __throw_logic_error(const char*) {
    koniec();
}
void __throw_out_of_range_fmt(const char*, ...) {
    koniec();
}
} // namespace std
