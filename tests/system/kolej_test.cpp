// The installation lock.
#include "kolej.h"
#include "pomoc.h"
#include <functional>
#include <gtest/gtest.h>
#include <thread>

constexpr char blokadaTestu[] = "Local\\Bramor.test.kolej";

TEST(Kolej, TakenInTurnsAndAfterAnAbandonedHolder) {
    constexpr unsigned dlugo = 60000;
    {
        const Kolej kolej = czekajNaKolej(dlugo, blokadaTestu);
        ASSERT_EQ(kolej.blad, std::nullopt);
        ASSERT_TRUE(kolej.blokada);
        Kolej innego;
        std::thread([&] { innego = czekajNaKolej(1000, blokadaTestu); }).join();
        EXPECT_EQ(innego.blad, "another installation did not finish within 1 s");
        EXPECT_FALSE(innego.blokada);
    }
    Blad porzucona = "not taken";
    std::thread([&] {
        Kolej druga = czekajNaKolej(dlugo, blokadaTestu);
        porzucona = druga.blad;
        static_cast<void>(druga.blokada.release()); // the thread ends holding it, and never lets go
    }).join();
    EXPECT_EQ(porzucona, std::nullopt);
    const Kolej kolej = czekajNaKolej(dlugo, blokadaTestu);
    EXPECT_EQ(kolej.blad, std::nullopt);
    EXPECT_TRUE(kolej.blokada);
}

// Let go while its holder still runs, the lock passes to a launcher already waiting for it, whose own handle
// keeps the lock in being: only a real release hands it on (closing the holder's handle alone would leave it
// owned by the live holder).
TEST(Kolej, ReleasedByALiveHolderItPassesToTheOneWaiting) {
    const std::string nazwa = std::string(blokadaTestu) + ".zywy";
    const HANDLE wzieta = CreateEventW(nullptr, TRUE, FALSE, nullptr),
                 pusc = CreateEventW(nullptr, TRUE, FALSE, nullptr),
                 koniec = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    Blad wziecie = "not taken";
    std::thread trzymajacy([&] {
        Kolej kolej = czekajNaKolej(10000, nazwa.c_str());
        wziecie = kolej.blad;
        SetEvent(wzieta);
        WaitForSingleObject(pusc, 30000);
        kolej.blokada.reset();
        WaitForSingleObject(koniec, 30000); // still running while the other takes its turn
    });
    WaitForSingleObject(wzieta, 30000);
    ASSERT_EQ(wziecie, std::nullopt);
    Kolej nastepna;
    std::thread czekajacy([&] { nastepna = czekajNaKolej(5000, nazwa.c_str()); });
    Sleep(500); // it has opened the lock and waits on it
    SetEvent(pusc);
    czekajacy.join();
    SetEvent(koniec);
    trzymajacy.join();
    EXPECT_EQ(nastepna.blad, std::nullopt);
    EXPECT_TRUE(nastepna.blokada);
    for (const HANDLE h : {wzieta, pusc, koniec}) CloseHandle(h);
}

// What an object made by a launcher run elevated (or by another user in this session) gives a player's
// ordinary process: an empty access list, no access for anyone, this process included.
SECURITY_ATTRIBUTES* bezDostepu() {
    static SECURITY_DESCRIPTOR sd;
    static ACL acl;
    static SECURITY_ATTRIBUTES sa{sizeof sa, &sd, FALSE};
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    InitializeAcl(&acl, sizeof acl, ACL_REVISION);
    SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE);
    return &sa;
}

// A lock made by a launcher run elevated (or by another user in this session) refuses this one access. It is
// waited for as held within the same bound; refused to the end, the reason is the refusal itself (the name
// may be one this user can never open), and once its maker lets go it is free.
TEST(Kolej, ALockThisUserMayNotOpenCountsAsHeld) {
    const std::wstring nazwa = w(blokadaTestu) + L".odmowa";
    HANDLE obcy = CreateMutexW(bezDostepu(), TRUE, nazwa.c_str());
    ASSERT_TRUE(obcy);
    ASSERT_FALSE(CreateMutexW(nullptr, FALSE, nazwa.c_str()));
    ASSERT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));

    const ULONGLONG przed = GetTickCount64();
    const Kolej odmowa = czekajNaKolej(1000, u(nazwa).c_str());
    EXPECT_EQ(odmowa.blad, "lock " + u(nazwa) + ": " + systemowy(ERROR_ACCESS_DENIED));
    EXPECT_GE(GetTickCount64() - przed, 1000u);

    std::thread maker([&] {
        Sleep(500);
        CloseHandle(obcy);
    });
    const Kolej kolej = czekajNaKolej(30000, u(nazwa).c_str());
    maker.join();
    EXPECT_EQ(kolej.blad, std::nullopt);
    EXPECT_TRUE(kolej.blokada);
}

// A name held by another kind of object is no launcher's lock, nor a mark it can make, and no wait would free
// it: the system's error for it (ERROR_INVALID_HANDLE, as CreateMutexW's and CreateEventW's documentation
// give) at once.
TEST(Kolej, ANameHeldByAnotherKindOfObjectIsItsOwnErrorAtOnce) {
    const std::string nazwa = std::string(blokadaTestu) + ".inny";
    const struct {
        const char* opis;
        bool mutex; // the name held by a mutex, else by an event
        std::function<Blad()> wez;
        const char* slowo;
    } przypadki[] = {
        {"the lock", false, [&] { return czekajNaKolej(20000, nazwa.c_str()).blad; }, "lock "},
        {"the mark", true,
         [&] {
             const Oznaczenie o = oznaczUsuwanie(nazwa.c_str());
             return o.znacznik ? Blad("made") : o.blad;
         },
         "mark "},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const HANDLE inny = p.mutex ? CreateMutexW(nullptr, FALSE, w(nazwa).c_str())
                                    : CreateEventW(nullptr, TRUE, FALSE, w(nazwa).c_str());
        ASSERT_TRUE(inny);
        const ULONGLONG przed = GetTickCount64();
        EXPECT_EQ(p.wez(), p.slowo + nazwa + ": " + systemowy(ERROR_INVALID_HANDLE));
        EXPECT_LT(GetTickCount64() - przed, 10000u);
        CloseHandle(inny);
    }
}

// The wait for a removal's mark (its folder about to go): over at once when there is none, as soon as it is
// closed, and the reason when it outlasts the bound. One this user may not open is a removal's too (one run
// elevated), waited for as held and reported as refused; a name held by another kind of object is none, and
// its error comes at once. (Wine lets any mark be opened to wait on: README, Wine is not Windows.)
TEST(Kolej, AnInstallationWaitsForARemovalsMark) {
    enum Co { brak, trzymany, zamknietyWTrakcie, innyRodzaj, odmowa };
    struct Wiersz {
        const char* opis;
        Co co;
        unsigned ms;
        Blad blad;
        ULONGLONG od, ponizej; // how long the wait may take, in ms
    };
    const std::string nazwa = std::string(blokadaTestu) + ".usuwanie";
    const std::string znak = "mark " + nazwa + ": ";
    const Wiersz wiersze[] = {
        {"no mark", brak, 20000, std::nullopt, 0, 10000},
        {"a mark held", trzymany, 1000, "an earlier removal was still deleting the installation folder", 1000,
         15000},
        {"a mark closed during the wait", zamknietyWTrakcie, 20000, std::nullopt, 500, 10000},
        {"a name held by another kind of object", innyRodzaj, 20000, znak + systemowy(ERROR_INVALID_HANDLE),
         0, 10000},
        {"a mark this user may not open", odmowa, 1000,
         czekanieBezDostepu() ? "an earlier removal was still deleting the installation folder"
                              : znak + systemowy(ERROR_ACCESS_DENIED),
         1000, 15000},
    };
    for (const Wiersz& r : wiersze) {
        SCOPED_TRACE(r.opis);
        HANDLE obiekt = nullptr;
        if (r.co == innyRodzaj) obiekt = CreateMutexW(nullptr, FALSE, w(nazwa).c_str());
        if (r.co == odmowa) {
            obiekt = CreateEventW(bezDostepu(), TRUE, FALSE, w(nazwa).c_str());
            const HANDLE h = OpenEventW(SYNCHRONIZE, FALSE, w(nazwa).c_str());
            jakNaWindows(h == nullptr, "an empty access list refuses SYNCHRONIZE on a named object");
            if (h) CloseHandle(h);
        }
        if (r.co == trzymany || r.co == zamknietyWTrakcie) {
            Oznaczenie o = oznaczUsuwanie(nazwa.c_str());
            ASSERT_EQ(o.blad, std::nullopt);
            obiekt = o.znacznik.release();
        }
        ASSERT_EQ(obiekt != nullptr, r.co != brak);
        std::thread zamykajacy([&] {
            if (r.co != zamknietyWTrakcie) return;
            Sleep(500);
            CloseHandle(std::exchange(obiekt, nullptr));
        });
        const ULONGLONG przed = GetTickCount64();
        const Blad b = czekajNaUsuniecie(r.ms, nazwa.c_str());
        const ULONGLONG trwalo = GetTickCount64() - przed;
        zamykajacy.join();
        if (obiekt) CloseHandle(obiekt);
        EXPECT_EQ(b, r.blad);
        EXPECT_GE(trwalo, r.od);
        EXPECT_LT(trwalo, r.ponizej);
    }
}
