// Routing presses and reading markup on a warm screen must not allocate: this
// program counts every operator new.

#include "platform/ui/Button.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"
#include "ui/UiFixture.h"

#include "support/CountingAllocator.h"

namespace {

class WarmAlloc : public test::UiTest {};

TEST_F(WarmAlloc, PressesHitTestsAndMarkupAllocateNothing) {
    int clicks = 0;
    for (int i = 0; i < 30; ++i) {
        // Six columns and five rows at a pitch of 120 by 100. The last button ends at (700, 480),
        // clear of the trigger that starts at (700, 500).
        auto& b = Control<eng::Button>("b", {static_cast<float>(i % 6) * 120, static_cast<float>(i / 6) * 100}, {100, 80});
        b.onClick.AddListener([&clicks] { ++clicks; });
        auto& label = eng::GameObject::Create("label", &b.transform()).AddComponent<eng::Text>();
        label.text = "Rp <color=red>500</color>";
    }
    auto& gas = Control<eng::PointerTrigger>("gas", {700, 500}, {100, 100});
    std::vector<eng::TextRun> runs;
    // Room is reserved up front so that storing the two runs of the text never has to grow the
    // vector.
    runs.reserve(8);
    const std::string money = "UANG ANDA KURANG <color=red>300</color>";
    eng::PointerRouter& r = router();
    Frame();
    // The frame and this tap come before the counter is read, so allocations made on first use are
    // not counted.
    Tap({50, 40});
    long before = g_allocations.load();
    for (int i = 0; i < 200; ++i) {
        Frame();
        r.PointerDown(0, {50, 40});
        r.PointerDown(1, {750, 550});
        r.PointerMove(1, {760, 540});
        r.PointerUp(0, {55, 45});
        r.PointerUp(1, {760, 540});
        eng::RichText::Parse(money, eng::Color::White(), runs);
        (void)eng::UiRaycaster::IsOverWidget({i * 4.0f, i * 3.0f});
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    // One warm-up tap plus 200 presses, each released inside the same button.
    EXPECT_EQ(clicks, 201);
    EXPECT_FALSE(gas.isPressed());
}

}  // namespace
