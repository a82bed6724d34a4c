// The boxes as a player sees them, on a real display (Wine's X11 driver on a virtual X server; tests/ekran.sh
// runs these in a prefix of their own): each kind with the system's own icon for it, and in front of
// everything although the launcher has no window of its own. Wine brings any new box to the front, with or
// without MB_SETFOREGROUND (it has no foreground lock): the style itself is checked where the box is shown,
// in system_test.cpp (README: Wine is not Windows).
#include "e2e.h"

namespace {
struct Widok {
    const char* opis;
    Droga droga;
    std::vector<std::string> ikony; // of each box in turn
};
} // namespace

// Another program's window fills the screen and holds the front when the launcher shows its box, as the
// browser or a folder would after a few silent seconds of installation: the box must come up over it. The
// window is Wine's Notepad, clicked as a player would, through the X server. (A window of the test itself
// would not do: a program started by the one in front may take the front.)
class Ekran : public E2e, public ::testing::WithParamInterface<Widok> {
  protected:
    PROCESS_INFORMATION notatnik{};

    void SetUp() override {
        E2e::SetUp();
        STARTUPINFOW si{sizeof si};
        std::wstring linia = L"notepad.exe";
        ASSERT_TRUE(CreateProcessW(L"C:\\windows\\notepad.exe", linia.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &si, &notatnik));
        WaitForInputIdle(notatnik.hProcess, 10000);
        HWND zaslona = nullptr;
        for (int i = 0; i < 250 && !zaslona; ++i) {
            Sleep(20);
            for (HWND h = GetTopWindow(nullptr); h && !zaslona; h = GetWindow(h, GW_HWNDNEXT)) {
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                if (pid == notatnik.dwProcessId && IsWindowVisible(h)) zaslona = h;
            }
        }
        ASSERT_NE(zaslona, nullptr);
        // The run's own Notepad (scripts/wine.sh) may be in the way of the first click: a few tries.
        for (int proba = 0; proba < 10 && GetForegroundWindow() != zaslona; ++proba) {
            SetWindowPos(zaslona, HWND_TOP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                         GetSystemMetrics(SM_CYSCREEN), 0);
            Sleep(100);
            SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, 10);
            INPUT klik[2] = {{INPUT_MOUSE}, {INPUT_MOUSE}};
            klik[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            klik[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            SendInput(2, klik, sizeof(INPUT));
            for (int i = 0; i < 25 && GetForegroundWindow() != zaslona; ++i) Sleep(20);
        }
        ASSERT_EQ(GetForegroundWindow(), zaslona);
    }
    void TearDown() override {
        if (notatnik.hProcess) {
            TerminateProcess(notatnik.hProcess, 0);
            WaitForSingleObject(notatnik.hProcess, 10000);
            CloseHandle(notatnik.hProcess);
            CloseHandle(notatnik.hThread);
        }
        E2e::TearDown();
    }
};

TEST_P(Ekran, EachBoxHasItsIconAndComesToTheFront) {
    const Przebieg p = doPudelka(GetParam().droga);
    std::vector<std::string> ikony;
    for (const Okno& o : p.okna) {
        ikony.push_back(o.ikona);
        EXPECT_TRUE(o.naWierzchu) << o.tekst;
    }
    EXPECT_EQ(ikony, GetParam().ikony);
}

INSTANTIATE_TEST_SUITE_P(
    E2e, Ekran,
    ::testing::Values(Widok{"TheNotice", Droga::notatka, {"informacja"}},
                      Widok{"AnInstallationFailure", Droga::bladInstalacji, {"blad"}},
                      Widok{"ALaunchFailure", Droga::bladUruchomienia, {"blad"}},
                      Widok{"NoBrowser", Droga::brakPrzegladarki, {"blad"}},
                      Widok{"TheRemovalQuestionAndNotice", Droga::usuniecie, {"pytanie", "informacja"}}),
    [](const auto& i) { return std::string(i.param.opis); });
