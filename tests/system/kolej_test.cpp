// The installation lock.
#include "kolej.h"
#include "pomoc.h"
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

// A lock made by a launcher run elevated (or by another user in this session) refuses this one access. It is
// waited for as held within the same bound; refused to the end, the reason is the refusal itself (the name
// may be one this user can never open), and once its maker lets go it is free.
TEST(Kolej, ALockThisUserMayNotOpenCountsAsHeld) {
    // An empty access list: no access for anyone, this process included, as an elevated maker's default
    // list is for a player's ordinary process.
    SECURITY_DESCRIPTOR sd;
    ASSERT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
    ACL acl;
    ASSERT_TRUE(InitializeAcl(&acl, sizeof acl, ACL_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE));
    SECURITY_ATTRIBUTES sa{sizeof sa, &sd, FALSE};
    const std::wstring nazwa = w(blokadaTestu) + L".odmowa";
    HANDLE obcy = CreateMutexW(&sa, TRUE, nazwa.c_str());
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

// An allocation that fails or a length error inside the C++ library ends the process with exit code 3 and
// nothing else: the C runtime's abort() would show its own "Runtime error" box (Wine's does as well).
