#pragma once
// A part of the engine that hooks into the frame: physics, input devices,
// web polling, the renderer, sound output. Components never see these.
namespace eng {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // After the components' FixedUpdate: simulate one step and report contacts.
    virtual void PhysicsStep(float dt) {}
    // Start of the frame's own work: read devices, finish web requests.
    virtual void Input() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
};

}  // namespace eng
