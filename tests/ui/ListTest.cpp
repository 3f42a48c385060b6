/*
 * Tests lists as a user meets them: layout groups place the items, a scroll rect moves them, a
 * mask cuts them off and the pointer router decides between a click and a drag. BuildList joins
 * these into one scrolling column, whose height comes from the layout and in turn sets how far it
 * can scroll. Screen y grows upwards, so items further down the list have smaller y values. A grid
 * and a stand-alone scrollbar are tested without that column.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiRaycaster.h"
#include "ui/UiFixture.h"

namespace {

using eng::Rect;

class ListTest : public test::UiTest {
protected:
    // A 200x300 window at (100, 100) holding a content column of `count` 180x50 buttons.
    void BuildList(int count) {
        window = &Widget("window", {100, 100}, {200, 300});
        window->gameObject().AddComponent<eng::RectMask>();
        scroll = &window->gameObject().AddComponent<eng::ScrollRect>();
        content = &Widget("content", {0, 0}, {200, 0}, &window->transform());
        // Anchors and pivot at the top-left corner keep the content's top edge fixed while its
        // height grows downwards. They also make anchoredPosition.y the distance scrolled: 0 at
        // the top, positive once the list has moved up.
        content->anchorMin = content->anchorMax = {0, 1};
        content->pivot = {0, 1};
        // The content's own picture takes no hits, so a press between two items reaches what lies
        // behind it.
        content->gameObject().GetComponent<eng::Image>()->raycastTarget = false;
        auto& layout = content->gameObject().AddComponent<eng::LayoutGroup>();
        layout.kind = eng::LayoutKind::Vertical;
        layout.padding = {10, 10, 10, 10};
        layout.spacing = {0, 5};
        // The content is created with height 0; this lets the layout set its real height, without
        // which there would be no correct scroll range.
        layout.fitContent = true;
        scroll->content = content;
        scroll->horizontal = false;
        for (int i = 0; i < count; ++i) {
            auto& b = Control<eng::Button>("item", {0, 0}, {180, 50}, &content->transform());
            // `i` is captured by value, so each button records its own index.
            b.onClick.AddListener([this, i] { clicked.push_back(i); });
            buttons.push_back(&b);
        }
        Frame();  // the layout sizes the content
    }
    Rect ScreenRect(eng::Component& c) { return c.GetComponent<eng::RectTransform>()->GetScreenRect(); }

    // These stay null until BuildList runs, so a test that uses them must call it first.
    eng::RectTransform* window = nullptr;
    eng::RectTransform* content = nullptr;
    eng::ScrollRect* scroll = nullptr;
    std::vector<eng::Button*> buttons;
    std::vector<int> clicked;
};

TEST_F(ListTest, AColumnStacksItsActiveChildrenFromTheTop) {
    BuildList(3);
    // Content top at the window's top (y 400); items 10 in, 55 apart.
    EXPECT_EQ(ScreenRect(*buttons[0]), (Rect{110, 340, 180, 50}));
    // From the window's top at 400: 400 - 10 - 50 = 340 for the first item, then 340 - 55 = 285
    // for the second.
    EXPECT_EQ(ScreenRect(*buttons[1]), (Rect{110, 285, 180, 50}));
    EXPECT_EQ(content->sizeDelta.y, 10 + 50 * 3 + 5 * 2 + 10);
    buttons[0]->gameObject().SetActive(false);  // hidden items leave no gap
    Frame();
    EXPECT_EQ(ScreenRect(*buttons[1]), (Rect{110, 340, 180, 50}));
    EXPECT_EQ(content->sizeDelta.y, 10 + 50 * 2 + 5 + 10);
}

TEST_F(ListTest, AGridFillsRowsOfEqualCells) {
    auto& panel = Widget("grid", {0, 0}, {330, 400});
    auto& grid = panel.gameObject().AddComponent<eng::LayoutGroup>();
    grid.kind = eng::LayoutKind::Grid;
    grid.cellSize = {100, 80};
    grid.spacing = {10, 10};
    grid.padding = {5, 5, 5, 5};
    std::vector<eng::RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Widget("cell", {999, 999}, {1, 1}, &panel.transform()));
    // Padding leaves 330 - 10 = 320, which three cells of 100 and two gaps of 10 fill exactly. The
    // first row starts at 400 - 5 - 80 = 315, the next 90 lower at 225. The odd position and size
    // given to each cell show that the layout overrides them.
    EXPECT_EQ(grid.Columns({330, 400}), 3);
    EXPECT_EQ(cells[0]->GetScreenRect(), (Rect{5, 315, 100, 80}));
    EXPECT_EQ(cells[2]->GetScreenRect(), (Rect{225, 315, 100, 80}));
    EXPECT_EQ(cells[3]->GetScreenRect(), (Rect{5, 225, 100, 80}));
    cells[4]->ignoreLayout = true;  // placed by its own fields
    EXPECT_EQ(cells[4]->GetScreenRect(), (Rect{999, 999, 1, 1}));
    // Four cells are still laid out, which makes two rows: 5 + 80 + 10 + 80 + 5 = 180.
    EXPECT_EQ(grid.ContentSize({330, 400}), eng::Vector2(330, 180));
}

TEST_F(ListTest, DraggingAButtonScrollsTheListAndDoesNotClick) {
    BuildList(10);  // 10 + 10*50 + 9*5 + 10 = 565 tall in a 300 window
    eng::Vector2 first = ScreenRect(*buttons[0]).center();
    router().PointerDown(0, first);
    router().PointerMove(0, first + eng::Vector2(0, 4));  // a wobble: still a press
    EXPECT_TRUE(buttons[0]->isPressed());
    router().PointerMove(0, first + eng::Vector2(0, 100));
    EXPECT_FALSE(buttons[0]->isPressed());
    router().PointerUp(0, first + eng::Vector2(0, 100));
    EXPECT_TRUE(clicked.empty());
    // The full 100 counts, including the first 4 units that were still treated as a press.
    EXPECT_EQ(content->anchoredPosition.y, 100.0f);

    // Past the end: held so the last item's bottom meets the window's bottom.
    router().PointerDown(0, {200, 200});
    router().PointerMove(0, {200, 2000});
    router().PointerUp(0, {200, 2000});
    EXPECT_EQ(content->anchoredPosition.y, 565.0f - 300.0f);
    router().PointerDown(0, {200, 200});
    router().PointerMove(0, {200, -2000});
    router().PointerUp(0, {200, -2000});
    EXPECT_EQ(content->anchoredPosition.y, 0.0f);

    // A plain tap still clicks.
    EXPECT_TRUE(Tap(first));
    // The list is back at the top, so `first` lies on button 0 again.
    EXPECT_EQ(clicked, std::vector<int>{0});
}

TEST_F(ListTest, ItemsScrolledOutOfTheWindowCannotBePressed) {
    BuildList(10);
    Rect last = ScreenRect(*buttons[9]);
    // Its bottom is at 340 - 9 × 55 = -155, so the whole item lies under the window's lower edge
    // at 100.
    EXPECT_LT(last.y, 100.0f);  // below the window
    EXPECT_EQ(eng::UiRaycaster::ReceiverAt(last.center()), nullptr);
    // 500 is more than the 265 this list has to scroll, so it asks for the far end. The first item
    // then lies above the window's top and can no longer be hit.
    scroll->ScrollBy({0, 500});
    EXPECT_NE(eng::UiRaycaster::ReceiverAt(ScreenRect(*buttons[9]).center()), nullptr);
    EXPECT_EQ(eng::UiRaycaster::ReceiverAt(ScreenRect(*buttons[0]).center()), nullptr);
}

TEST_F(ListTest, ScrollbarValueFollowsTheHandleAndSnapsToSteps) {
    auto& bar = Control<eng::Scrollbar>("gear", {0, 0}, {20, 200});
    bar.direction = eng::SliderDirection::BottomToTop;
    bar.size = 0.5f;
    std::vector<float> seen;
    bar.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // At size 0.5 the handle is 100 long in a 200 bar, so its centre travels from 50 to 150. That
    // makes y = 50 value 0, y = 100 value 0.5, and y = 500 is held at 1.
    router().PointerDown(0, {10, 50});  // handle centred at its lowest
    EXPECT_EQ(bar.value(), 0.0f);
    router().PointerMove(0, {10, 100});
    EXPECT_NEAR(bar.value(), 0.5f, 1e-5f);
    router().PointerMove(0, {10, 500});
    EXPECT_EQ(bar.value(), 1.0f);
    router().PointerUp(0, {10, 500});
    bar.numberOfSteps = 3;
    bar.SetValue(0.3f);
    // Three steps allow 0, 0.5 and 1, and 0.3 is nearest to 0.5.
    EXPECT_EQ(bar.value(), 0.5f);
    // The first press left the value at 0 and so reported nothing; SetValue does report, which
    // gives the third entry.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.5f}));
}

}  // namespace
