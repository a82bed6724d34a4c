// The boxes as a player sees them, on a real display (Windows itself in the kit; under Wine its X11 driver on
// a virtual X server, tests/wine/ekran.sh, and skipped without one): each kind with the system's own icon for
// it, and in front of everything although the launcher has no window of its own. Wine brings any new box to
// the front, with or without MB_SETFOREGROUND (it has no foreground lock): the style itself is checked where
// the box is shown, in tests/system/komunikaty_test.cpp (README: Wine is not Windows). With BRAMOR_WYNIKI set
// (the kit's runner), a picture of each box as the system drew it is saved there.
#include "e2e.h"
#include <thread>

namespace {
struct Widok {
    const char* opis;
    Droga droga;
    std::vector<std::string> ikony; // of each box in turn
};
} // namespace

// Another window fills the screen and holds the front when the launcher shows its box, as the browser or a
// folder would after a few silent seconds of installation: the box must come up over it. Under Wine the
// window is Wine's Notepad, clicked as a player would, through the X server; on Windows one of the test's
// own, under Windows' real foreground lock.
class Ekran : public E2e, public ::testing::WithParamInterface<Widok> {
  protected:
    PROCESS_INFORMATION notatnik{};
    HWND zaslona = nullptr;
    std::thread watekOkna;
    DWORD idWatku = 0;

    // A full-screen window of the test's own, with a thread of its own to run it, brought to the front.
    HWND wlasneOkno() {
        HANDLE gotowe = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HWND okno = nullptr;
        watekOkna = std::thread([&] {
            idWatku = GetCurrentThreadId();
            WNDCLASSW k{};
            k.lpfnWndProc = DefWindowProcW;
            k.hInstance = GetModuleHandleW(nullptr);
            k.lpszClassName = L"BramorZaslona";
            k.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            RegisterClassW(&k);
            // Topmost while it is clicked, so that the click cannot land on the console the runner shows.
            okno = CreateWindowExW(WS_EX_TOPMOST, k.lpszClassName, L"Zasłona", WS_POPUP | WS_VISIBLE, 0, 0,
                                   GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                                   nullptr, k.hInstance, nullptr);
            SetForegroundWindow(okno);
            SetEvent(gotowe);
            MSG m;
            while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
        });
        WaitForSingleObject(gotowe, 10000);
        CloseHandle(gotowe);
        // A program may not take the front unless the player's input went to it last: clicked, as a player
        // would, where the console it runs in held the front.
        for (int proba = 0; proba < 10 && okno && GetForegroundWindow() != okno; ++proba) {
            SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
            INPUT klik[2] = {{INPUT_MOUSE}, {INPUT_MOUSE}};
            klik[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            klik[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            SendInput(2, klik, sizeof(INPUT));
            for (int i = 0; i < 25 && GetForegroundWindow() != okno; ++i) Sleep(20);
        }
        // In front now, it is an ordinary window again, which the box must come up over.
        if (okno) SetWindowPos(okno, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return okno;
    }

    void SetUp() override {
        // As Bramor.exe is (its manifest): on a scaled screen, rectangles, clicks and captures in pixels.
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        obejrzyjPudelka = true;
        E2e::SetUp();
        if (!rysuje())
            GTEST_SKIP()
                << "no display here: Wine's null driver draws nothing (tests/wine/ekran.sh gives one)";
        if (const std::wstring wyniki = zmiennaTestu(L"BRAMOR_WYNIKI"); !wyniki.empty()) {
            const std::wstring obrazy = wyniki + L"\\obrazy\\" + w(GetParam().opis);
            zalozKatalogi(obrazy);
            SetEnvironmentVariableW(L"BRAMOR_OBRAZY", obrazy.c_str());
        }
        if (!podWine()) {
            zaslona = wlasneOkno();
            ASSERT_NE(zaslona, nullptr);
            ASSERT_EQ(GetForegroundWindow(), zaslona);
            return;
        }
        STARTUPINFOW si{sizeof si};
        std::wstring linia = L"notepad.exe";
        ASSERT_TRUE(CreateProcessW(L"C:\\windows\\notepad.exe", linia.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &si, &notatnik));
        WaitForInputIdle(notatnik.hProcess, 10000);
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
        SetEnvironmentVariableW(L"BRAMOR_OBRAZY", nullptr);
        if (watekOkna.joinable()) {
            PostThreadMessageW(idWatku, WM_QUIT, 0, 0);
            watekOkna.join();
        }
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
