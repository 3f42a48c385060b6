#pragma once
// The registered scene builders, by name and by build index. Filled by static
// registrations before main(), so it lives outside any engine.
#include <string>
#include <string_view>

#include "platform/engine/SceneManager.h"

namespace eng {

struct RegisteredScene {
    std::string name;
    SceneManager::Builder plain;
    SceneManager::StagedBuilder staged;
    int buildIndex = Scene::kNoBuildIndex;
};

class SceneRegistry {
public:
    static void Add(std::string_view name, SceneManager::Builder plain, SceneManager::StagedBuilder staged,
                    int buildIndex);
    static const RegisteredScene* Find(std::string_view name);
    static const RegisteredScene* FindIndex(int buildIndex);
};

}  // namespace eng
