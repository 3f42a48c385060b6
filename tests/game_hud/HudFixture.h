#pragma once
// The Showroom with its driving screen on a 1280x720 screen, a couple of
// frames in, and helpers to find its widgets and press them with a pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/BusElementAssistant.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

namespace test {

// A test's listener on a static event, removed when the test ends however it ends.
template <class... Args>
class Listening {
public:
    Listening(eng::Event<Args...>& event, std::function<void(Args...)> fn) : event_(event), id_(event.Add(std::move(fn))) {}
    ~Listening() { event_.Remove(id_); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    eng::Event<Args...>& event_;
    uint64_t id_;
};

class HudTest : public GameTest {
protected:
    HudTest() {
        eng::Input::Reset();
        eng::VehicleSettings::SetSteerMethod(0);
        eng::Canvas::SetScreenSize(1280, 720);
    }
    ~HudTest() override {
        eng::Input::Reset();
        eng::VehicleSettings::SetSteerMethod(0);
        eng::Time::timeScale = 1.0f;
    }

    void LoadShowroom() {
        ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
        Frame();
        Frame();
        ASSERT_TRUE(game::UIManager::Instance) << "the Showroom has no driving screen";
    }
    game::UIManager& Hud() { return *game::UIManager::Instance; }
    // The settings toggles answer only while their panel shows.
    void OpenSettings() { Hud().optionGO->SetActive(true); }
    eng::CarController& Car() { return *game::BusElementAssistant::Vehicle(); }
    eng::PointerRouter& router() { return eng::Engine::Get().Service<eng::PointerRouter>(); }

    eng::GameObject& Widget(const std::string& name) {
        eng::GameObject* o = eng::GameObject::Find(name);
        EXPECT_NE(o, nullptr) << "no widget " << name;
        return *o;
    }
    eng::Vector2 CentreOf(const std::string& name) {
        const eng::Rect r = Widget(name).GetComponent<eng::RectTransform>()->GetScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // A tap of the mouse (pointer 0) on the widget's centre.
    void Tap(const std::string& name) {
        const eng::Vector2 at = CentreOf(name);
        ASSERT_TRUE(router().PointerDown(0, at)) << name << " did not take the press";
        router().PointerUp(0, at);
        Frame();
    }
};

}  // namespace test
