/*
 * Checks single toggles and toggles joined in a group. Row builds three toggles whose listeners
 * all append to one shared list, so a test can assert which toggles changed and also in which
 * order. The group tests then switch members through presses, direct sets, joining and
 * destruction, and compare the remaining state.
 */
#include <gtest/gtest.h>

#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/UiFixture.h"

namespace {

using eng::Toggle;

class ToggleTest : public test::UiTest {
protected:
    // Three toggles side by side; every change is recorded as "<index>:<0|1>".
    std::vector<Toggle*> Row(eng::ToggleGroup* group) {
        std::vector<Toggle*> out;
        for (int i = 0; i < 3; ++i) {
            auto& t = Control<Toggle>("t", {i * 100.0f, 0}, {80, 40});
            auto& check = Widget("check", {0, 0}, {10, 10}, &t.transform());
            t.graphic = check.gameObject().GetComponent<eng::Image>();
            // The index is captured by value because the listener outlives the loop; the list it
            // writes to belongs to the fixture.
            t.onValueChanged.AddListener([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? ":1" : ":0")); });
            if (group) t.SetGroup(group);
            out.push_back(&t);
        }
        return out;
    }
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, ReportsOnlyRealChangesAndShowsItsMark) {
    auto row = Row(nullptr);
    Toggle& t = *row[0];
    t.graphic->SetEnabled(true);  // wired by the scene in any state
    Frame();
    // The toggle starts off, so a frame is enough to bring a wrongly enabled mark in line with it.
    EXPECT_FALSE(t.graphic->enabled());
    t.SetIsOn(true);
    t.SetIsOn(true);
    EXPECT_EQ(changes, std::vector<std::string>{"0:1"});
    EXPECT_TRUE(t.graphic->enabled());
    // The silent set still updates the mark; only the listeners are left out.
    t.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(t.graphic->enabled());
    // The first toggle covers 0 to 80 by 0 to 40, so this point is its centre.
    EXPECT_TRUE(Tap({40, 20}));
    EXPECT_TRUE(t.isOn());
    t.interactable = false;
    EXPECT_FALSE(t.Press());
    EXPECT_TRUE(t.isOn());
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    auto& group = eng::GameObject::Create("quality").AddComponent<eng::ToggleGroup>();
    auto row = Row(&group);
    row[1]->SetIsOn(true);
    row[2]->Press();
    EXPECT_FALSE(row[1]->isOn());
    EXPECT_TRUE(row[2]->isOn());
    EXPECT_EQ(group.ActiveToggle(), row[2]);
    // The one that was on is told before the new one.
    EXPECT_EQ(changes, (std::vector<std::string>{"1:1", "1:0", "2:1"}));

    row[2]->Press();  // pressing the chosen one does not leave the group empty
    // Setting it off directly is refused just as the press is, as long as allowSwitchOff is false.
    row[2]->SetIsOn(false);
    EXPECT_TRUE(row[2]->isOn());

    group.allowSwitchOff = true;
    row[2]->Press();
    EXPECT_FALSE(group.AnyTogglesOn());

    // Joining while on turns the others off.
    row[0]->SetIsOn(true);
    auto& loose = Control<Toggle>("loose", {0, 300}, {10, 10});
    loose.SetIsOn(true);
    loose.SetGroup(&group);
    EXPECT_FALSE(row[0]->isOn());

    group.SetAllTogglesOff();
    EXPECT_FALSE(loose.isOn());
    eng::Destroy(loose.gameObject());
    Frame();
    // The destroyed toggle has left the group's list, leaving the three from the row.
    EXPECT_EQ(group.toggles().size(), 3u);
}

TEST_F(ToggleTest, DestroyingTheGroupFreesItsToggles) {
    auto& group = eng::GameObject::Create("g").AddComponent<eng::ToggleGroup>();
    auto row = Row(&group);
    row[0]->SetIsOn(true);
    eng::Destroy(group.gameObject());
    Frame();
    EXPECT_EQ(row[0]->group(), nullptr);
    // With no group left, turning one on no longer turns the other off.
    row[1]->SetIsOn(true);
    EXPECT_TRUE(row[0]->isOn());
}

}  // namespace
