#pragma once
// A component that wants to hear when the renderers of its object come into
// or leave the view of every camera derives from this as well as Component.
// Calls come once per change, after the frame's LateUpdate, headless too;
// a renderer that is disabled while seen reports becoming invisible at the
// next frame.
namespace eng {

class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

}  // namespace eng
