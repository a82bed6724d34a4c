// A test program that leaves something running when it ends, for the check of the kit's runner that names,
// counts and ends what outlives a program. By the name it is copied under:
// - testy_jednostkowe.exe: starts a copy of itself that outlives it, a child of its own;
// - testy_e2e.exe: starts zostawia.exe from its folder through a go-between that ends at once, so that no
//   parent links the one left to it, only the folder it runs from;
// - any other: leaves nothing.
// Each then writes GoogleTest's XML of one passing test (--gtest_output=xml:FILE) and ends with 0.
// zostawia.exe --czekaj sleeps a minute; --posrednik starts that and ends.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>

namespace {
HANDLE uruchom(const std::wstring& exe, const wchar_t* argument) {
    std::wstring wiersz = L"\"" + exe + L"\" " + argument;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi;
    if (!CreateProcessW(exe.c_str(), wiersz.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &si, &pi))
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}
} // namespace

// A window-less program, as the launcher is: no console of its own for the runner to count too.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const int argc = __argc;
    wchar_t** const argv = __wargv;
    std::wstring wlasny(32768, L'\0');
    wlasny.resize(GetModuleFileNameW(nullptr, wlasny.data(), 32768));
    const size_t ukosnik = wlasny.find_last_of(L'\\') + 1;
    const std::wstring folder = wlasny.substr(0, ukosnik), nazwa = wlasny.substr(ukosnik);
    std::wstring xml;
    for (int i = 1; i < argc; ++i) {
        const std::wstring a = argv[i];
        if (a == L"--czekaj") {
            Sleep(60000);
            return 0;
        }
        if (a == L"--posrednik") {
            if (HANDLE h = uruchom(folder + L"zostawia.exe", L"--czekaj")) CloseHandle(h);
            return 0;
        }
        if (a.rfind(L"--gtest_output=xml:", 0) == 0) xml = a.substr(19);
    }
    if (_wcsicmp(nazwa.c_str(), L"testy_jednostkowe.exe") == 0) {
        if (HANDLE h = uruchom(wlasny, L"--czekaj")) CloseHandle(h);
    } else if (_wcsicmp(nazwa.c_str(), L"testy_e2e.exe") == 0) {
        if (HANDLE h = uruchom(folder + L"zostawia.exe", L"--posrednik")) {
            WaitForSingleObject(h, 10000);
            CloseHandle(h);
        }
    }
    if (FILE* f = xml.empty() ? nullptr : _wfopen(xml.c_str(), L"w")) {
        std::fputs(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites tests=\"1\" failures=\"0\">"
            "<testsuite name=\"Zostawia\" tests=\"1\"><testcase name=\"Przechodzi\" classname=\"Zostawia\" "
            "status=\"run\" result=\"completed\"/></testsuite></testsuites>\n",
            f);
        std::fclose(f);
    }
    return 0;
}
