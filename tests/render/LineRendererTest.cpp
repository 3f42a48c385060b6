/*
 * Takes one line renderer through growing, out-of-range access, a negative count and a bulk
 * replacement. The steps form one sequence, each starting from the points the last one left.
 */
#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"
#include "support/EngineFixture.h"

namespace {

class LineRendererTest : public test::EngineTest {};

TEST_F(LineRendererTest, GrowsShrinksAndRejectsBadIndices) {
    auto& line = eng::GameObject::Create("smoke").AddComponent<eng::LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {1, 2, 3});
    line.SetPosition(1, {4, 5, 6});
    line.SetPositionCount(3);  // grows: earlier points kept, the new one at the origin
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(1), eng::Vector3(4, 5, 6));
    EXPECT_EQ(line.GetPosition(2), eng::Vector3(0));

    line.SetPosition(3, {9, 9, 9});
    line.SetPosition(-1, {9, 9, 9});
    EXPECT_TRUE(log.Contains("line smoke: position index 3 out of range"));
    EXPECT_EQ(line.positionCount(), 3);
    // A read past the end yields the origin and leaves the count alone, so callers need no bounds
    // check of their own.
    EXPECT_EQ(line.GetPosition(7), eng::Vector3(0));

    // A negative count acts as zero, so SetPositions below has to size the emptied list to two
    // points itself.
    line.SetPositionCount(-4);
    EXPECT_EQ(line.positionCount(), 0);
    std::vector<eng::Vector3> pts{{0, 0, 0}, {0, 1, 0}};
    line.SetPositions(pts);
    EXPECT_EQ(line.positions(), pts);
}

}  // namespace
