// A text in the world is model data headless: the renderer finds the enabled
// ones with what to draw and where.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/WorldText.h"
#include "support/EngineFixture.h"

namespace {

class WorldTextTest : public test::EngineTest {};

TEST_F(WorldTextTest, EnabledTextsAreListedWithTheirAnchor) {
    auto& o = eng::GameObject::Create("Lamp");
    o.transform().SetPosition({3, 0, 4});
    auto& text = o.AddComponent<eng::WorldText>();
    text.text = "Merah";
    text.offset = {0, 2, 0};
    auto listed = [&] {
        const auto& all = eng::WorldText::all();
        return std::find(all.begin(), all.end(), &text) != all.end();
    };
    EXPECT_TRUE(listed());
    EXPECT_EQ(text.anchor(), eng::Vector3(3, 2, 4));
    text.SetEnabled(false);
    EXPECT_FALSE(listed());
    text.SetEnabled(true);
    o.SetActive(false);
    EXPECT_FALSE(listed());
    o.SetActive(true);
    EXPECT_TRUE(listed());
    eng::Destroy(o);
    Frame();
    EXPECT_TRUE(eng::WorldText::all().empty());
}

}  // namespace
