// The environment merge for child processes.
#include "srodowisko.h"
#include <gtest/gtest.h>

TEST(Srodowisko, LastOccurrenceWinsAndSystemRootIsKept) {
    const struct {
        std::vector<std::string> baza, dodatki, wynik;
    } przypadki[] = {
        {{"A=1", "b=2", "=C:=C:\\x"}, {"B=3"}, {"A=1", "=C:=C:\\x", "B=3", "SYSTEMROOT=C:\\windows"}},
        {{"SystemRoot=C:\\w", "X=1"}, {}, {"SystemRoot=C:\\w", "X=1"}},
        {{"BRAMOR_LNK=Inny.lnk", "X=1"},
         {"BRAMOR_LNK=Bramor.lnk"},
         {"X=1", "BRAMOR_LNK=Bramor.lnk", "SYSTEMROOT=C:\\windows"}},
        {{"A=1", "a=2", "=C:=x", "=D:=y", "=c:=z"}, {}, {"a=2", "=D:=y", "=c:=z", "SYSTEMROOT=C:\\windows"}},
        {{"ŁÓDŹ=1", "łódź=2", "PUSTA="}, {}, {"łódź=2", "PUSTA=", "SYSTEMROOT=C:\\windows"}},
        {{}, {}, {"SYSTEMROOT=C:\\windows"}},
    };
    for (const auto& p : przypadki) EXPECT_EQ(scal(p.baza, p.dodatki, "C:\\windows"), p.wynik);
}
