// The Showroom: a small lot to see and try the engine's parts before the cities exist.
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace scenes {

static void BuildShowroom(eng::Scene&) {
    eng::GameObject& ground = eng::GameObject::Create("Ground");
    ground.transform().SetLocalScale({200, 1, 200});
    eng::GameObject& lot = eng::GameObject::Create("Lot");
    lot.transform().SetPosition({0, 0, 10});
}

static eng::SceneRegistration showroom("Showroom", &BuildShowroom);

}  // namespace scenes
