// The language setting and the texts that follow it: on screen (rich and
// plain) and in the world, switching at once while shown and catching up
// when shown again.
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/engine/GameObject.h"
#include "platform/render/WorldText.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedText.h"

namespace {

using game::LocalizationManager;
using game::LocalizedText;

// Checks how the language setting is stored, announced and written into text widgets. The listener
// records each language index it is told, in order, so a test can compare the whole history and
// not just the last value. Texts are built on inactive objects and switched on once they are
// complete; from then on they follow the setting while shown.
struct LanguageListener {
    std::vector<int32_t> heard;
    void On(int32_t index) { heard.push_back(index); }
};

class Localization : public test::GameTest {
protected:
    eng::RecordingAudioOutput& sounds() { return *eng::Audio::Sink(); }

    // Makes an object with one widget and its pair of texts, English first, and returns the
    // widget. richText matters only for eng::Text; for other widgets that branch is not compiled
    // and the argument has no effect.
    template <class Widget>
    Widget& Localized(const char* name, const game::TextPair& text, bool richText = true) {
        eng::GameObject& o = eng::GameObject::Create(name, nullptr, false);
        Widget& w = o.AddComponent<Widget>();
        if constexpr (std::is_same_v<Widget, eng::Text>) w.richText = richText;
        LocalizedText::Add(o, text);
        // Switched on last, so the widget and both texts are in place when the object becomes
        // active.
        o.SetActive(true);
        return w;
    }
};

TEST_F(Localization, AFreshInstallIsInEnglishAndTheChoiceIsKept) {
    EXPECT_EQ(LocalizationManager::Localization(), LocalizationManager::kEnglish);
    LocalizationManager::SetBahasa(true);
    // Restarting the store between the write and the read shows that the choice was saved, not
    // merely remembered.
    RestartStore();
    EXPECT_EQ(LocalizationManager::Localization(), LocalizationManager::kBahasa);
    EXPECT_EQ(eng::Prefs::Default().GetInt("Localization"), 1);
}

TEST_F(Localization, TogglesChangeTheLanguageOnlyWhenSwitchedOn) {
    LanguageListener listener;
    LocalizationManager::onLocalizationChanged.Add(&listener, &LanguageListener::On);
    // Each row gives the state after its press, with sounds and heard as running totals. From
    // English, SetBahasa(true) gives language 1, one click and {1}; the toggle after it gives
    // language 0, two clicks and {1, 0}. Rows therefore depend on those before them and cannot be
    // reordered alone.
    struct Step {
        void (*press)();
        int32_t language;
        int sounds;
        std::vector<int32_t> heard;
    } steps[] = {
        {[] { LocalizationManager::SetBahasa(false); }, 0, 0, {}},
        {[] { LocalizationManager::SetEnglish(false); }, 0, 0, {}},
        {[] { LocalizationManager::SetBahasa(true); }, 1, 1, {1}},
        {[] { LocalizationManager::ToggleLocalization(); }, 0, 2, {1, 0}},
        {[] { LocalizationManager::ToggleLocalization(); }, 1, 3, {1, 0, 1}},
        {[] { LocalizationManager::SetEnglish(true); }, 0, 4, {1, 0, 1, 0}},
        {[] { LocalizationManager::SetLocalization(7); }, 0, 4, {1, 0, 1, 0}},  // no such language
    };
    int i = 0;
    for (const Step& s : steps) {
        s.press();
        EXPECT_EQ(LocalizationManager::Localization(), s.language) << "step " << i;
        EXPECT_EQ(sounds().Count("Button_OK"), s.sounds) << "step " << i;
        EXPECT_EQ(listener.heard, s.heard) << "step " << i;
        ++i;
    }
    // The refused index leaves language, clicks and history as they were; the log line is its only
    // trace.
    EXPECT_TRUE(log.Contains("no language 7"));
    // The listener is a local while the event is static, so it must be removed before the test
    // returns or the event would keep a pointer to a dead object.
    LocalizationManager::onLocalizationChanged.Remove(&listener, &LanguageListener::On);
}

TEST_F(Localization, ShownTextsSwitchAtOnceAndHiddenOnesCatchUp) {
    eng::Text& rich = Localized<eng::Text>("Horn", {"Horn", "<color=red>Klakson</color>"});
    eng::Text& plain = Localized<eng::Text>("Hint", {"L lights", "L lampu"}, false);
    eng::WorldText& world = Localized<eng::WorldText>("Bay", {"Bay 1", "Jalur 1"});
    eng::Text& hidden = Localized<eng::Text>("Later", {"Later", "Nanti"});
    EXPECT_EQ(rich.text, "Horn");
    EXPECT_EQ(plain.text, "L lights");
    EXPECT_EQ(world.text, "Bay 1");
    // Hidden before the language changes, so it misses the switch and has to pick up the new
    // language when it is activated.
    hidden.gameObject().SetActive(false);

    LocalizationManager::SetBahasa(true);
    EXPECT_EQ(rich.text, "<color=red>Klakson</color>");
    // text keeps the colour tags as written; shownText() is what remains once they are taken out.
    EXPECT_EQ(rich.shownText(), "Klakson");
    EXPECT_EQ(plain.text, "L lampu");
    EXPECT_EQ(world.text, "Jalur 1");
    EXPECT_EQ(hidden.text, "Later") << "a hidden text does not listen";
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(hidden.text, "Nanti");

    // Made while the game is in Indonesian, a text starts in Indonesian.
    EXPECT_EQ(Localized<eng::WorldText>("Bay2", {"Bay 2", "Jalur 2"}).text, "Jalur 2");
}

TEST_F(Localization, AWorldTextIsPreferredToAPlainLabelButNotToARichOne) {
    // Both halves add the label first and the world text second, so the different winner comes
    // from richText and not from the order of the components. The losing widget stays empty; it
    // does not get a copy.
    eng::GameObject& both = eng::GameObject::Create("Both", nullptr, false);
    auto& plain = both.AddComponent<eng::Text>();
    plain.richText = false;
    auto& world = both.AddComponent<eng::WorldText>();
    LocalizedText::Add(both, {"Stop", "Halte"});
    both.SetActive(true);
    EXPECT_EQ(world.text, "Stop");
    EXPECT_EQ(plain.text, "");

    eng::GameObject& rich = eng::GameObject::Create("Rich", nullptr, false);
    auto& label = rich.AddComponent<eng::Text>();
    auto& world2 = rich.AddComponent<eng::WorldText>();
    LocalizedText::Add(rich, {"Stop", "Halte"});
    rich.SetActive(true);
    EXPECT_EQ(label.text, "Stop");
    EXPECT_EQ(world2.text, "");
}

TEST_F(Localization, OddTextsAndSettingsDoNoHarm) {
    // No widget at all: nothing to write, nothing logged.
    eng::GameObject& bare = eng::GameObject::Create("Bare", nullptr, false);
    LocalizedText::Add(bare, {"Horn", "Klakson"});
    bare.SetActive(true);
    // This also sets the language for the next block, which needs index 1 to be the current one.
    LocalizationManager::SetBahasa(true);
    EXPECT_FALSE(log.Contains("Bare"));

    // A text given in English only keeps showing it.
    eng::GameObject& one = eng::GameObject::Create("OneLanguage", nullptr, false);
    auto& text = one.AddComponent<eng::Text>();
    // The list is filled directly with a single entry, so index 1 does not exist. The text falls
    // back to the English entry and the log names the object.
    one.AddComponent<LocalizedText>().localizedText = {"Only English"};
    one.SetActive(true);
    EXPECT_EQ(text.text, "Only English");
    EXPECT_TRUE(log.Contains("OneLanguage: no text for language 1"));

    // A damaged setting reads as English.
    eng::Prefs::Default().SetInt("Localization", 9);
    // The 9 was written straight into the preferences, past the check in SetLocalization, so the
    // reading side has to cope with it too.
    EXPECT_EQ(LocalizationManager::Localization(), LocalizationManager::kEnglish);
    EXPECT_EQ(LocalizationManager::Pick({"Horn", "Klakson"}), "Horn");
}

}  // namespace
