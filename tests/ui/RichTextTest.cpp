/*
 * Checks how markup text is split into styled runs, how colour codes and names are read, and what
 * the text widget then shows. One parameterised test feeds each table row through RichText::Parse
 * with white as the base colour and flattens the runs with Describe, so style, order and text are
 * all covered by a single string comparison. The widget test needs the canvas from the fixture;
 * the parsing tests use no scene.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

namespace {

using eng::Color;
using eng::RichText;
using eng::TextRun;

// Colours are rounded to two decimals, so an alpha of 0x80, or 128 / 255 = 0.502, is expected as
// 0.50. Bold, italic and size appear only when set, which keeps plain runs short in the table.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    char buf[64];
    for (const TextRun& r : runs) {
        std::snprintf(buf, sizeof buf, "[%.2f,%.2f,%.2f,%.2f%s%s", r.color.r, r.color.g, r.color.b, r.color.a,
                      r.bold ? ",b" : "", r.italic ? ",i" : "");
        out += buf;
        if (r.size > 0) out += ",s" + std::to_string(static_cast<int>(r.size));
        out += "]" + std::string(r.text);
    }
    return out;
}

struct Markup {
    const char* source;
    const char* runs;
};

class Markups : public ::testing::TestWithParam<Markup> {};

TEST_P(Markups, SplitIntoStyledRuns) {
    std::vector<TextRun> runs;
    RichText::Parse(GetParam().source, Color::White(), runs);
    EXPECT_EQ(Describe(runs), GetParam().runs) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    All, Markups,
    ::testing::Values(
        Markup{"UANG ANDA KURANG <color=red>300</color>", "[1.00,1.00,1.00,1.00]UANG ANDA KURANG [1.00,0.00,0.00,1.00]300"},
        Markup{"<color=#00FF0080>ok</color> done", "[0.00,1.00,0.00,0.50]ok[1.00,1.00,1.00,1.00] done"},
        Markup{"<color=\"#f00\">x</color>", "[1.00,0.00,0.00,1.00]x"},
        Markup{"<b>a<i>b</i></b>c", "[1.00,1.00,1.00,1.00,b]a[1.00,1.00,1.00,1.00,b,i]b[1.00,1.00,1.00,1.00]c"},
        Markup{"<size=30>Big</size>", "[1.00,1.00,1.00,1.00,s30]Big"},
        // Nested colours return to the outer one.
        Markup{"<color=blue>a<color=red>b</color>c</color>",
               "[0.00,0.00,1.00,1.00]a[1.00,0.00,0.00,1.00]b[0.00,0.00,1.00,1.00]c"},
        // Not understood: shown as written.
        Markup{"a < b <color=nocolour>c</color> <u>d</u> 2<3", "[1.00,1.00,1.00,1.00]a < b <color=nocolour>c</color> <u>d</u> 2<3"},
        Markup{"unclosed <color=red", "[1.00,1.00,1.00,1.00]unclosed <color=red"},
        Markup{"</b>stray", "[1.00,1.00,1.00,1.00]</b>stray"},
        Markup{"", ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RichTextTest, ColoursByCodeAndName) {
    // Six digits carry no alpha, so it comes out as 1.
    EXPECT_EQ(RichText::ParseColor("#FF8000"), Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(RichText::ParseColor("RED"), Color(1, 0, 0, 1));
    // A wrong length or a digit outside hex gives no colour at all, never a partly read one.
    EXPECT_EQ(RichText::ParseColor("#12345"), std::nullopt);
    EXPECT_EQ(RichText::ParseColor("#GG0000"), std::nullopt);
    EXPECT_EQ(RichText::ParseColor(""), std::nullopt);
}

class TextWidgetTest : public test::UiTest {};

TEST_F(TextWidgetTest, KeepsMarkupAndShowsPlainText) {
    auto& t = eng::GameObject::Create("label", &canvas->transform()).AddComponent<eng::Text>();
    t.text = "Rp <color=red>500</color>";
    EXPECT_EQ(t.shownText(), "Rp 500");
    t.richText = false;
    // With richText off the tags are ordinary characters and come back unchanged.
    EXPECT_EQ(t.shownText(), t.text);
    EXPECT_FALSE(t.raycastTarget);
}

}  // namespace
