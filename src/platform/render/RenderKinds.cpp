// The rendering components a map can build, with the fields it may set.
// Meshes and materials are made in code and have no names yet, so data sets
// only the plain values; an animator's states are added by code.
#include "platform/render/RenderKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/WorldText.h"

namespace eng {

// Ties each rendering component type to the text name that data uses for it, then chains onto that
// registration the members reachable by name. Plain members go in as member pointers, while values
// behind accessor methods go in as a getter and setter pair. Actions are registered as operations,
// either straight from a method or through a lambda that settles the call's arguments. The strings
// are separate from the C++ names, so renaming a member leaves data working, but changing a string
// breaks data that uses the old one.
void RegisterRenderKinds() {
    ComponentKinds::Register<MeshFilter>("MeshFilter");
    // These fields live in the base class Renderer, hence the Renderer:: pointers. isStatic is not
    // offered here, and it has to be set before the object is enabled.
    ComponentKinds::Register<MeshRenderer>("MeshRenderer")
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Field("sortingOrder", &Renderer::sortingOrder);
    // The listed names carry no numbers, so their order is what ties them to the enum's values;
    // keep both in step when the enum changes.
    ComponentKinds::Register<Light>("Light")
        .Field("type", &Light::type, {"Directional", "Point", "Spot"})
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows);
    // The lambda fixes Play to a single string argument, the state's name.
    ComponentKinds::Register<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .OperationBy<std::string>("Play", [](Animator& a, const std::string& state) { a.Play(state); })
        .Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("ResetTrigger", &Animator::ResetTrigger);
    ComponentKinds::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags, {"Skybox", "SolidColor", "Depth", "Nothing"})
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask);
    // The offset is added in world space and does not turn with the object: at position (10, 0, 5)
    // an offset of (0, 2, 0) puts the anchor at (10, 2, 5) whatever the rotation.
    ComponentKinds::Register<WorldText>("WorldText")
        .Field("text", &WorldText::text)
        .Field("color", &WorldText::color)
        .Field("characterSize", &WorldText::characterSize)
        .Field("faceCamera", &WorldText::faceCamera)
        .Field("offset", &WorldText::offset);
    // The points sit behind methods, so they need a property. The getter lambda returns a copy of
    // the list, and writes go through SetPositions.
    ComponentKinds::Register<LineRenderer>("LineRenderer")
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Property<std::vector<Vector3>>(
            "positions", [](const LineRenderer& l) { return l.positions(); },
            [](LineRenderer& l, const std::vector<Vector3>& p) { l.SetPositions(p); });
    // These values shape only the projected volume. The material starts as null and stays so until
    // code assigns one.
    ComponentKinds::Register<Projector>("Projector")
        .Field("nearClipPlane", &Projector::nearClipPlane)
        .Field("farClipPlane", &Projector::farClipPlane)
        .Field("fieldOfView", &Projector::fieldOfView)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Field("orthographic", &Projector::orthographic)
        .Field("orthographicSize", &Projector::orthographicSize);
    // A member pointer carries no default arguments, so Stop is wrapped in a lambda that calls it
    // with none, and data gives it no parameters.
    ComponentKinds::Register<ParticleSystem>("ParticleSystem")
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("simulationSpace", &ParticleSystem::simulationSpace, {"Local", "World"})
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Operation("Play", &ParticleSystem::Play)
        .OperationBy<>("Stop", [](ParticleSystem& p) { p.Stop(); })
        .Operation("Pause", &ParticleSystem::Pause)
        .Operation("Clear", &ParticleSystem::Clear)
        .Operation("Emit", &ParticleSystem::Emit);
}

}  // namespace eng
