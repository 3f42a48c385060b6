// The driving screen's horn button is built from data through the component
// kinds: its click is a scene-wired entry that sounds the bus's horn, and code
// clearing the button's listeners keeps it.
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"

namespace {

using ShowroomFromData = test::GameTest;

TEST_F(ShowroomFromData, TheHornButtonComesFromDataAndSoundsTheHorn) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Frame();
    Frame();
    eng::GameObject* horn = eng::GameObject::Find("HornButton");
    ASSERT_TRUE(horn);
    auto* button = horn->GetComponent<eng::Button>();
    ASSERT_TRUE(button);
    const nlohmann::json onClick = eng::ComponentKinds::WriteFields(*button)["onClick"];
    EXPECT_EQ(onClick, nlohmann::json::parse(
                           R"([{"target": "Bus", "operation": "BusElementAssistant.KlaksonOn"}])"));

    button->onClick.RemoveAllListeners();
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(eng::Audio::Sink()->Count("Klakson-1"), 1);
    EXPECT_FALSE(log.Contains("component kinds:")) << "every part and field of the button was accepted";
}

}  // namespace
