// The boxes as a player sees them, on a real display (Windows itself in the kit; under Wine its X11 driver on
// a virtual X server, tests/wine/prefiks.sh ekran, and skipped without one): each kind with the system's own
// icon for it, and in front of everything although the launcher has no window of its own. Wine brings any new
// box to the front, with or without MB_SETFOREGROUND (it has no foreground lock), and the box does not show
// its style: that flag is seen at work only on Windows itself, in the kit (README: Wine is not Windows). With
// BRAMOR_WYNIKI set (the kit's runner), a picture of each box as the system drew it is saved there.
#include "e2e.h"
#include <thread>

// Another window fills the screen and holds the front when the launcher shows its box, as the browser or a
// folder would after a few silent seconds of installation: the box must come up over it. The window is the
// test's own, clicked to the front as a player would (Windows lets a program take the front only when the
// player's input went to it last; Wine has no such lock, and the click changes nothing there). A case starts
// only once it is in front, within a bound; otherwise it fails for that reason, naming what held the front.
class Ekran : public E2e, public ::testing::WithParamInterface<Sytuacja> {
  protected:
    HWND zaslona = nullptr;
    std::thread watekOkna;
    DWORD idWatku = 0;

    // Which window holds the front, for a failure's message: its class and its process.
    static std::string ktoZPrzodu() {
        const HWND h = GetForegroundWindow();
        if (!h) return "none";
        wchar_t klasa[256] = L"";
        GetClassNameW(h, klasa, 256);
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        return u(klasa) + " of process " + std::to_string(pid);
    }

    // A full-screen window of the test's own, with a thread of its own to run it, brought to the front.
    // True once it is in front.
    bool wlasneOkno() {
        HANDLE gotowe = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        watekOkna = std::thread([&] {
            idWatku = GetCurrentThreadId();
            WNDCLASSW k{};
            k.lpfnWndProc = DefWindowProcW;
            k.hInstance = GetModuleHandleW(nullptr);
            k.lpszClassName = L"BramorZaslona";
            k.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            RegisterClassW(&k);
            // Topmost while it is brought forward, so that neither the click nor a window that another
            // program shows meanwhile (the console the runner shows, a window Wine opens) lands over it.
            zaslona = CreateWindowExW(WS_EX_TOPMOST, k.lpszClassName, L"Zasłona", WS_POPUP | WS_VISIBLE, 0, 0,
                                      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                                      nullptr, k.hInstance, nullptr);
            SetEvent(gotowe);
            MSG m;
            while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
        });
        WaitForSingleObject(gotowe, 10000);
        CloseHandle(gotowe);
        if (!zaslona) return false;
        for (const ULONGLONG koniec = GetTickCount64() + 10000;
             GetForegroundWindow() != zaslona && GetTickCount64() < koniec;) {
            SetForegroundWindow(zaslona);
            SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
            INPUT klik[2] = {{INPUT_MOUSE}, {INPUT_MOUSE}};
            klik[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            klik[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            SendInput(2, klik, sizeof(INPUT));
            for (int i = 0; i < 25 && GetForegroundWindow() != zaslona; ++i) Sleep(20);
        }
        // In front now, it is an ordinary window again, which the box must come up over.
        SetWindowPos(zaslona, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return GetForegroundWindow() == zaslona;
    }

    void SetUp() override {
        // As Bramor.exe is (its manifest): on a scaled screen, rectangles, clicks and captures in pixels.
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        obejrzyjPudelka = true;
        E2e::SetUp();
        if (!rysuje())
            GTEST_SKIP() << "no display here: Wine's null driver draws nothing (tests/wine/prefiks.sh ekran "
                            "gives one)";
        if (const std::wstring wyniki = zmiennaTestu(L"BRAMOR_WYNIKI"); !wyniki.empty()) {
            const std::wstring obrazy = wyniki + L"\\obrazy\\" + w(GetParam().nazwa);
            zalozKatalogi(obrazy);
            SetEnvironmentVariableW(L"BRAMOR_OBRAZY", obrazy.c_str());
        }
        ASSERT_TRUE(wlasneOkno()) << "the test's own window did not come to the front within 10 s; in front: "
                                  << ktoZPrzodu();
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"BRAMOR_OBRAZY", nullptr);
        if (watekOkna.joinable()) {
            PostThreadMessageW(idWatku, WM_QUIT, 0, 0);
            watekOkna.join();
        }
        E2e::TearDown();
    }
};

TEST_P(Ekran, EachBoxHasItsIconAndComesToTheFront) {
    const Przebieg p = doPudelka(GetParam());
    std::vector<std::string> ikony, oczekiwane;
    for (const Okno& o : p.okna) {
        ikony.push_back(o.ikona);
        EXPECT_TRUE(o.naWierzchu) << o.tekst;
    }
    for (const Pudelko& b : GetParam().pudelka) oczekiwane.push_back(b.ikona);
    EXPECT_EQ(ikony, oczekiwane);
}

INSTANTIATE_TEST_SUITE_P(E2e, Ekran, ::testing::ValuesIn(sytuacje),
                         [](const auto& i) { return std::string(i.param.nazwa); });
