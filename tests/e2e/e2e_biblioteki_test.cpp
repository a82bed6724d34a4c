// DLLs planted beside Bramor.exe, as a Downloads folder may hold them, under the names that a message box
// pulls in (wine.h: under Wine without two of them); none of them may run inside the launcher, on any path
// that shows a box. Windows prefers a DLL in the program's folder for any that is not a known DLL; Wine is
// told to do the same for Bramor.exe.
#include "e2e.h"

namespace {
const std::vector<std::wstring> podrzucone = podrzucaneDll();
} // namespace

class Biblioteki : public E2e, public ::testing::WithParamInterface<Sytuacja> {
  protected:
    void SetUp() override {
        E2e::SetUp();
        ASSERT_TRUE(preferujPodrzucone(L"Bramor.exe", podrzucone, true));
        // The DLL does record a load: the test could see one.
        SetEnvironmentVariableW(L"NAGRANIA", nagr.c_str());
        const HMODULE zaladowana = LoadLibraryW(podrzutekDll().c_str());
        SetEnvironmentVariableW(L"NAGRANIA", nullptr);
        ASSERT_EQ(zaladowana, nullptr);
        ASSERT_EQ(ktoZaladowal().size(), 1u);
        usunWszystko(nagr);
        zalozKatalogi(nagr);
    }
    void TearDown() override {
        preferujPodrzucone(L"Bramor.exe", podrzucone, false);
        E2e::TearDown();
    }
    void podrzuc(const std::wstring& folder) {
        for (const std::wstring& n : podrzucone) kopiujPlik(podrzutekDll(), folder + L"\\" + n + L".dll");
    }
    // "<dll>: <executable>" for each load the planted DLLs saw.
    std::vector<std::string> ktoZaladowal() {
        std::vector<std::string> r;
        WIN32_FIND_DATAW d;
        const HANDLE h = FindFirstFileW((nagr + L"\\podrzutek-*.txt").c_str(), &d);
        if (h == INVALID_HANDLE_VALUE) return r;
        do {
            const std::string t = czytaj(nagr + L"\\" + d.cFileName);
            r.push_back(
                u(d.cFileName) + ": " +
                u(std::wstring(reinterpret_cast<const wchar_t*>(t.data()), t.size() / sizeof(wchar_t))));
        } while (FindNextFileW(h, &d));
        FindClose(h);
        return r;
    }
};

TEST_P(Biblioteki, NoneRunsInsideTheLauncher) {
    podrzuc(pobrane);
    zalozKatalogi(katalogInstalacji());
    podrzuc(katalogInstalacji());
    const Przebieg p = doPudelka(GetParam());
    EXPECT_EQ(p.okna.size(), GetParam().pudelka.size());
    EXPECT_EQ(ktoZaladowal(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(E2e, Biblioteki, ::testing::ValuesIn(sytuacje),
                         [](const auto& i) { return std::string(i.param.nazwa); });
