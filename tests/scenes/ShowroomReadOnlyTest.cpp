// A save the game cannot write to (a read-only folder, a full disk, a log file
// that cannot be made) still shows the player's real progress, and the
// Showroom says on screen that this drive will not be kept.
#include <filesystem>

#include "core/MoneyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace {

class ShowroomReadOnly : public test::GameTest {};

TEST_F(ShowroomReadOnly, ShowsTheRealBalanceAndSaysProgressCannotBeSaved) {
    ASSERT_TRUE(eng::StoreFile::Default().save().Save("Money", int32_t{54321}));
    RestartStore();
    // A folder standing where the write-ahead log must go: the file opens read-only, even for root.
    const std::filesystem::path wal = (dataDir.path() / eng::StoreFile::kFileName).string() + "-wal";
    ASSERT_TRUE(std::filesystem::create_directory(wal));

    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Frame();
    Frame();
    ASSERT_TRUE(eng::StoreFile::Default().readOnly());
    ASSERT_TRUE(game::MoneyManager::_Instance);
    EXPECT_EQ(game::MoneyManager::_Instance->money, 54321) << "the real balance, not the default";
    eng::GameObject* notice = eng::GameObject::Find("ReadOnlyNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->GetComponent<eng::Text>()->text.find("cannot be saved"), std::string::npos);
}

TEST_F(ShowroomReadOnly, AWritableSaveShowsNoNotice) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Frame();
    EXPECT_EQ(eng::GameObject::Find("ReadOnlyNotice"), nullptr);
}

}  // namespace
