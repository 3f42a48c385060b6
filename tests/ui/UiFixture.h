#pragma once
// A canvas on an 800x600 screen at reference 800x600 (one unit is one pixel),
// and helpers to put widgets on it.
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace test {

class UiTest : public EngineTest {
protected:
    UiTest() {
        eng::Canvas::SetScreenSize(800, 600);
        canvas = &eng::GameObject::Create("Canvas").AddComponent<eng::Canvas>();
        canvas->referenceResolution = {800, 600};
    }

    // A widget of `size` whose bottom-left corner sits at `at` in its parent, with an Image.
    eng::RectTransform& Widget(const char* name, eng::Vector2 at, eng::Vector2 size, eng::Transform* parent = nullptr) {
        auto& o = eng::GameObject::Create(name, parent ? parent : &canvas->transform());
        auto& rt = o.AddComponent<eng::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        o.AddComponent<eng::Image>();
        return rt;
    }
    template <class T>
    T& Control(const char* name, eng::Vector2 at, eng::Vector2 size, eng::Transform* parent = nullptr) {
        return Widget(name, at, size, parent).gameObject().AddComponent<T>();
    }

    eng::PointerRouter& router() { return engine->Service<eng::PointerRouter>(); }
    bool Tap(eng::Vector2 p, int32_t pointer = 0) {
        bool taken = router().PointerDown(pointer, p);
        router().PointerUp(pointer, p);
        return taken;
    }

    eng::Canvas* canvas;
};

}  // namespace test
