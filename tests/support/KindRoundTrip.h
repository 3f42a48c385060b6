#pragma once
// Checks that every registered component kind can be written out and read
// back to equal fields: for each kind, a component gets a value unlike its
// default in every field, is written to JSON, a fresh component reads that
// JSON, and writing the fresh one must give the same JSON. References point at
// objects holding one component of each kind; `templates` are names of
// templates that template fields may take. Header only: engine-part tests and
// game tests both use it. Call inside an EngineTest.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPath.h"

namespace test {

namespace kind_round_trip {

constexpr float kFloatStep = 1.5f;
constexpr float kVectorStep = 1.25f;
constexpr int kIntStep = 3;

inline nlohmann::json Zero(eng::FieldType type) {
    using T = eng::FieldType;
    switch (type) {
        case T::Bool: return false;
        case T::Int: case T::UInt: case T::Enum: return 0;
        case T::Float: return 0.0f;
        case T::String: return "";
        case T::Vector2: return {0.0f, 0.0f};
        case T::Vector3: return {0.0f, 0.0f, 0.0f};
        default: return nullptr;
    }
}

// Values unlike `current` that a field of `type` may take; the first one it accepts is used.
inline std::vector<nlohmann::json> Candidates(const eng::FieldInfo& f, eng::FieldType type, const nlohmann::json& current,
                                              const std::vector<std::string>& paths,
                                              const std::vector<std::string>& templates) {
    using T = eng::FieldType;
    switch (type) {
        case T::Bool: return {!current.get<bool>()};
        case T::Int: return {current.get<int64_t>() + kIntStep};
        case T::UInt:
            return {current.get<uint64_t>() == std::numeric_limits<uint32_t>::max() ? 7u
                                                                                     : current.get<uint64_t>() + kIntStep};
        case T::Float: return {current.get<float>() + kFloatStep};
        case T::String: return {current.get<std::string>() + "-data"};
        case T::Vector2: case T::Vector3: {
            nlohmann::json v = current;
            for (auto& x : v) x = x.get<float>() + kVectorStep;
            return {v};
        }
        case T::Quaternion: return {{10.0f, 20.0f, 30.0f}};
        case T::Color: return {{0.25f, 0.5f, 0.75f, 0.5f}};
        case T::Enum: {
            if (f.enumNames.empty()) return {};
            size_t at = 0;
            for (size_t i = 0; i < f.enumNames.size(); ++i)
                if (current == f.enumNames[i]) at = i;
            return {f.enumNames[(at + 1) % f.enumNames.size()]};
        }
        case T::ObjectRef: case T::ComponentRef: return {paths.begin(), paths.end()};
        case T::Prefab: return {templates.begin(), templates.end()};
        case T::ActionList:
            return {nlohmann::json::array({{{"target", "."}, {"operation", "SetActive"}, {"argument", true}}})};
        case T::List: break;
    }
    return {};
}

inline std::vector<nlohmann::json> ListCandidates(const eng::FieldInfo& f, const nlohmann::json& current,
                                                  const std::vector<std::string>& paths,
                                                  const std::vector<std::string>& templates) {
    using T = eng::FieldType;
    const size_t n = current.empty() ? 2 : current.size();
    std::vector<nlohmann::json> out;
    if (f.element == T::ObjectRef || f.element == T::ComponentRef || f.element == T::Prefab) {
        for (const nlohmann::json& name : Candidates(f, f.element, nullptr, paths, templates))
            out.push_back(nlohmann::json::array_t(n, name));
        return out;
    }
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < n; ++i) {
        const auto item = Candidates(f, f.element, current.empty() ? Zero(f.element) : current[i], paths, templates);
        if (item.empty()) return out;
        list.push_back(item.front());
    }
    out.push_back(list);
    return out;
}

}  // namespace kind_round_trip

inline void ExpectEveryKindRoundTrips(const std::vector<std::string>& templates = {}) {
    namespace rt = kind_round_trip;
    const auto kinds = eng::ComponentKinds::All();
    ASSERT_FALSE(kinds.empty());
    // One inactive object per kind, so references of any class find a target; nothing wakes.
    eng::GameObject& targets = eng::GameObject::Create("Targets", nullptr, false);
    std::vector<std::string> paths;
    for (const eng::ComponentKind* kind : kinds) {
        eng::GameObject& o = eng::GameObject::Create(kind->name(), &targets.transform());
        kind->AddTo(o);
        paths.push_back(eng::ObjectPath::Of(o));
    }
    for (const eng::ComponentKind* kind : kinds) {
        SCOPED_TRACE(kind->name());
        eng::GameObject& first = eng::GameObject::Create("First " + kind->name(), nullptr, false);
        eng::Component& a = kind->AddTo(first);
        const nlohmann::json fresh = eng::ComponentKinds::WriteFields(a);
        for (const eng::FieldInfo& f : kind->fields())
            EXPECT_EQ(fresh[f.name], f.defaultValue) << "a new " << kind->name() << " differs from the default of " << f.name;
        for (const eng::FieldInfo& f : kind->fields()) {
            SCOPED_TRACE(f.name);
            const nlohmann::json before = eng::ComponentKinds::WriteFields(a)[f.name];
            const auto candidates = f.type == eng::FieldType::List ? rt::ListCandidates(f, before, paths, templates)
                                                                   : rt::Candidates(f, f.type, before, paths, templates);
            bool set = false;
            for (const nlohmann::json& value : candidates)
                if (eng::ComponentKinds::SetFields(a, {{f.name, value}}).empty()) {
                    set = true;
                    break;
                }
            EXPECT_TRUE(set) << "no value could be set";
            const bool canDiffer = !(f.type == eng::FieldType::Enum && f.enumNames.size() < 2);
            if (canDiffer) {
                EXPECT_NE(eng::ComponentKinds::WriteFields(a)[f.name], before) << "setting changed nothing";
            }
        }
        const nlohmann::json written = eng::ComponentKinds::Write(a);
        eng::GameObject& second = eng::GameObject::Create("First " + kind->name(), nullptr, false);
        const eng::KindResult b = eng::ComponentKinds::Create(second, written);
        ASSERT_TRUE(b.component);
        EXPECT_TRUE(b.errors.empty()) << b.errors.front();
        EXPECT_EQ(eng::ComponentKinds::Write(*b.component), written);
    }
}

}  // namespace test
