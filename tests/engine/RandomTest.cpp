/*
 * Checks the bounds of random ranges and that reseeding repeats the sequence.
 */
#include <set>

#include "platform/engine/Random.h"
#include "gtest/gtest.h"

namespace {

TEST(RandomTest, IntegerRangesExcludeTheTopFloatRangesIncludeIt) {
    eng::Random::InitState(7);
    std::set<int> seen;
    // With 2000 draws, missing one of the values 2, 3 and 4 is practically impossible.
    for (int i = 0; i < 2000; ++i) {
        int v = eng::Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
        float f = eng::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 3u);
    // Equal bounds give back the bound, even for integers, whose top is otherwise excluded.
    EXPECT_EQ(eng::Random::Range(4, 4), 4);
    EXPECT_FLOAT_EQ(eng::Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    eng::Random::InitState(99);
    int a = eng::Random::Range(0, 1000000);
    eng::Random::InitState(99);
    EXPECT_EQ(eng::Random::Range(0, 1000000), a);
}

}  // namespace
