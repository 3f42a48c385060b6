/*
 * Keeps one entry per scene name in a map shared by the whole program and finds entries by name or
 * build index. Add settles the index before it writes the entry, so a refused index never prevents
 * the registration.
 */
#include "platform/engine/SceneRegistry.h"

#include <map>

#include "platform/engine/Log.h"

namespace eng {

namespace {
// Created on first use, so static registrations in other files may run in whatever order.
// std::less<> lets Find search by string_view without making a string.
std::map<std::string, RegisteredScene, std::less<>>& Registry() {
    static std::map<std::string, RegisteredScene, std::less<>> r;
    return r;
}
}  // namespace

void SceneRegistry::Add(std::string_view name, SceneManager::Builder plain, SceneManager::StagedBuilder staged,
                        int buildIndex) {
    if (buildIndex < Scene::kNoBuildIndex) {
        Log("scene " + std::string(name) + " asked for build index " + std::to_string(buildIndex) +
            ", which is negative; it is registered without one");
        buildIndex = Scene::kNoBuildIndex;
    }
    // A scene registered again may keep the index it already holds.
    if (buildIndex != Scene::kNoBuildIndex)
        if (const RegisteredScene* holder = FindIndex(buildIndex); holder && holder->name != name) {
            Log("scene " + std::string(name) + " asked for build index " + std::to_string(buildIndex) +
                ", already held by scene " + holder->name + "; it is registered without one");
            buildIndex = Scene::kNoBuildIndex;
        }
    RegisteredScene& entry = Registry()[std::string(name)];
    entry.name = name;
    // Both builders are overwritten, so a replaced plain builder cannot outlive a staged one.
    entry.plain = std::move(plain);
    entry.staged = std::move(staged);
    entry.buildIndex = buildIndex;
}

const RegisteredScene* SceneRegistry::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

const RegisteredScene* SceneRegistry::FindIndex(int buildIndex) {
    if (buildIndex == Scene::kNoBuildIndex) return nullptr;
    for (const auto& [name, entry] : Registry())
        if (entry.buildIndex == buildIndex) return &entry;
    return nullptr;
}

}  // namespace eng
