/*
 * Exercises the text field: filtering by content type, the character limit, deletion, change and
 * end-of-edit events, and what is displayed. Text goes in through AppendText or SetText, and the
 * tests compare the stored text with what listeners and the attached display widgets receive.
 * Focus is shared by all fields, so activating one ends the edit in another, and the order of
 * activations matters in the event test.
 */
#include <gtest/gtest.h>

#include "platform/ui/InputField.h"
#include "ui/UiFixture.h"

namespace {

using eng::InputContentType;
using eng::InputField;

class InputFieldTest : public test::UiTest {
protected:
    // Every field gets the same place and size, so a later one covers an earlier one and takes its
    // taps.
    InputField& Make(InputContentType type = InputContentType::Standard) {
        auto& f = Control<InputField>("field", {0, 0}, {200, 40});
        f.contentType = type;
        return f;
    }
};

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    struct Case {
        InputContentType type;
        const char* typed;
        const char* kept;
    } cases[] = {
        {InputContentType::Standard, "Halo\tBus\n", "HaloBus"},
        {InputContentType::IntegerNumber, "-12-3a", "-123"},
        {InputContentType::DecimalNumber, "1.5.2", "1.52"},
        {InputContentType::Alphanumeric, "AB c_9", "ABc9"},
        {InputContentType::EmailAddress, "supir bus@mail.id", "supirbus@mail.id"},
        {InputContentType::Pin, "12a34", "1234"},
    };
    // The number types judge a character by what is already kept: "-12-3a" keeps its leading minus
    // but loses the second, and "1.5.2" keeps just the first point.
    for (const Case& c : cases) {
        InputField& f = Make(c.type);
        f.AppendText(c.typed);
        EXPECT_EQ(f.text(), c.kept) << c.typed;
    }
}

TEST_F(InputFieldTest, LimitCountsCharactersAndBackspaceRemovesOne) {
    InputField& f = Make();
    f.characterLimit = 4;
    f.AppendText("Jalan");
    EXPECT_EQ(f.text(), "Jala");
    // Ten bytes but four characters, so the field is exactly full and "yz" is dropped whole.
    // Backspace likewise takes a whole character, never part of a byte sequence.
    f.SetText("é€😀x");  // two, three and four bytes a character
    f.AppendText("yz");
    EXPECT_EQ(f.text(), "é€😀x");
    f.Backspace();
    f.Backspace();
    EXPECT_EQ(f.text(), "é€");
    f.Backspace();
    f.Backspace();
    // One more than there are characters left: on an empty field Backspace does nothing.
    f.Backspace();
    EXPECT_EQ(f.text(), "");
}

TEST_F(InputFieldTest, EditsReportChangesAndEndWithTheFinalText) {
    InputField& a = Make();
    InputField& b = Make();
    std::vector<std::string> changed, ended;
    a.onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    a.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    EXPECT_TRUE(Tap({10, 10}));  // "b" lies on top of "a": move it away first
    b.gameObject().SetActive(false);
    EXPECT_TRUE(Tap({10, 10}));
    EXPECT_TRUE(a.isFocused());
    a.AppendText("ab");
    // Appending nothing leaves the text as it was, so no change is reported and `changed` holds
    // two entries, not three.
    a.AppendText("");
    a.Backspace();
    EXPECT_EQ(changed, (std::vector<std::string>{"ab", "a"}));
    a.Submit();
    EXPECT_EQ(ended, std::vector<std::string>{"a"});
    EXPECT_EQ(InputField::focused(), nullptr);
    a.Submit();  // not focused: no second end
    EXPECT_EQ(ended.size(), 1u);

    // Focus moving to another field ends this edit.
    b.gameObject().SetActive(true);
    a.ActivateInputField();
    // Ends a's edit, bringing `ended` to 2. The later switch back to `a` ends b's edit, which has
    // no listener here, so the third entry comes from hiding `a`.
    b.ActivateInputField();
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_TRUE(b.isFocused());
    a.ActivateInputField();
    a.gameObject().SetActive(false);  // hidden while editing: the edit ends
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_EQ(InputField::focused(), nullptr);
}

TEST_F(InputFieldTest, PasswordsShowDotsAndPlaceholderShowsWhenEmpty) {
    InputField& f = Make(InputContentType::Password);
    auto& shown = eng::GameObject::Create("text", &f.transform()).AddComponent<eng::Text>();
    auto& hint = Widget("hint", {0, 0}, {10, 10}, &f.transform());
    f.textComponent = &shown;
    f.placeholder = hint.gameObject().GetComponent<eng::Image>();
    // The placeholder is checked after a frame; SetText below takes effect on both widgets without
    // another one.
    Frame();
    EXPECT_TRUE(f.placeholder->enabled());
    f.SetText("rahasia");
    // One asterisk for each of the seven letters.
    EXPECT_EQ(shown.text, "*******");
    EXPECT_FALSE(f.placeholder->enabled());
}

}  // namespace
