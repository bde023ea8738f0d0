/*
 * Checks a list of conditions that can be asked whether all of them agree or whether at least one
 * says yes. Conditions are asked in the order they were added, and asking stops once the answer is
 * settled. The voter counts how often it was asked, which makes that stop visible.
 */
#include <gtest/gtest.h>

#include "framework/conditions/CheckSource.h"

namespace {

struct Voter {
    bool answer = true;
    int asked = 0;
    bool Vote() {
        ++asked;
        return answer;
    }
};

TEST(CheckSource, EmptyListAllAgreesButNoneSaysYes) {
    CheckSource<> source;
    EXPECT_TRUE(source.Check());
    EXPECT_FALSE(source.CheckAnyTrue());
}

TEST(CheckSource, ChecksStopAtTheDecidingAnswer) {
    Voter no{false}, yes{true};
    CheckSource<> source;
    source.Add(&no, &Voter::Vote);
    source.Add(&yes, &Voter::Vote);
    EXPECT_FALSE(source.Check());
    EXPECT_EQ(no.asked, 1);
    EXPECT_EQ(yes.asked, 0);
    // The first voter's no does not settle this question, so the second is asked as well, and the
    // counts become 2 and 1.
    EXPECT_TRUE(source.CheckAnyTrue());
    EXPECT_EQ(no.asked, 2);
    EXPECT_EQ(yes.asked, 1);
}

TEST(CheckSource, SameBoundMethodIsOneEntry) {
    Voter v;
    CheckSource<> source;
    source.Add(&v, &Voter::Vote);
    source.Add(&v, &Voter::Vote);
    EXPECT_EQ(source.SourceAmount(), 1);
    source.Remove(&v, &Voter::Vote);
    EXPECT_EQ(source.SourceAmount(), 0);
    source.Remove(&v, &Voter::Vote);  // absent: nothing happens
}

TEST(CheckSource, ConditionsChangedDuringACheckApplyToTheNext) {
    CheckSource<int> source;
    int token = 0;
    source.Add(&token, [&](int x) {
        // The running check keeps to the entries it began with, so the new condition, which always
        // refuses, first counts in the second check.
        source.Add(&source, [](int) { return false; });
        return x > 0;
    });
    EXPECT_TRUE(source.Check(1));
    EXPECT_EQ(source.SourceAmount(), 2);
    EXPECT_FALSE(source.Check(1));
}

}  // namespace
