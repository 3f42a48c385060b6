/*
 * Checks how a slider limits, rounds and reports its value, and how it maps that value to its fill
 * and to a screen point. Each test builds a control on the fixture's canvas and reads the result
 * straight after the call, without running a frame.
 */
#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "ui/UiFixture.h"

namespace {

class SliderTest : public test::UiTest {};

TEST_F(SliderTest, ValueStaysInRangeAndReportsChanges) {
    auto& s = Control<eng::Slider>("amount", {0, 0}, {100, 10});
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        float set, expect;
    } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    // The cases run in order on one slider: 2 is limited to 1, -1 to 0, and NaN also gives 0,
    // which is no change by then.
    for (const Case& c : cases) {
        s.SetValue(c.set);
        EXPECT_EQ(s.value(), c.expect) << c.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.0f}));  // setting 0 again reports nothing

    s.wholeNumbers = true;
    s.SetRange(1, 5);
    EXPECT_EQ(s.value(), 1.0f);
    s.SetValue(3.4f);
    EXPECT_EQ(s.value(), 3.0f);
    // 3 in the range 1 to 5 is (3 - 1) / (5 - 1) = 0.5.
    EXPECT_NEAR(s.normalizedValue(), 0.5f, 1e-6f);
    s.SetRange(1, 2);  // the value follows the new range
    EXPECT_EQ(s.value(), 2.0f);
    s.SetValueWithoutNotify(1.0f);
    EXPECT_EQ(seen.back(), 2.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueInItsDirection) {
    auto& s = Control<eng::Slider>("fuel", {0, 0}, {10, 100});
    auto& fill = Widget("fill", {0, 0}, {0, 0}, &s.transform());
    s.fillRect = &fill;
    s.direction = eng::SliderDirection::TopToBottom;
    s.SetValue(0.25f);
    // A quarter filled from the top covers y from 1 - 0.25 = 0.75 up to 1.
    EXPECT_EQ(fill.anchorMin, eng::Vector2(0.0f, 0.75f));
    EXPECT_EQ(fill.anchorMax, eng::Vector2(1.0f, 1.0f));
    s.SetFromScreenPoint({5, 100});  // the top is the start
    EXPECT_EQ(s.value(), 0.0f);
}

}  // namespace
