// The trip result dialog of the driving screen.
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "ui/UIManager.h"

namespace game {

void UIManager::ShowResult() {
    if (resultGO) resultGO->SetActive(true);
}

void UIManager::CloseResult() {
    if (resultGO) resultGO->SetActive(false);
    GameManager::StartTrip();
}

bool UIManager::IsResultOpen() const { return resultGO && resultGO->activeSelf(); }

}  // namespace game
