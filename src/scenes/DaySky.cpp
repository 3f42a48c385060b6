/*
 * Writes a scene's daylight into the shared render settings, replacing what was there, then
 * creates a sun object and returns its light for the caller to adjust.
 */
#include "scenes/DaySky.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace scenes {

eng::Light& ApplyDaySky(const DaySky& day) {
    eng::RenderSettings::ambientLight = day.ambient;
    eng::RenderSettings::fog = true;
    eng::RenderSettings::fogMode = eng::FogMode::Linear;
    // Linear haze needs just these two distances: with the defaults of 150 and 500 metres,
    // something 325 metres away is half hidden.
    eng::RenderSettings::fogStartDistance = day.hazeStart;
    eng::RenderSettings::fogEndDistance = day.hazeEnd;
    eng::RenderSettings::fogColor = day.haze;
    auto sky = eng::Material::Create("Sky", eng::ShaderKind::Sky);
    sky->color = day.sky;
    sky->SetFloat("_Blend", 0.0f);
    eng::RenderSettings::skybox = sky;

    eng::GameObject& sun = eng::GameObject::Create("Sun");
    sun.transform().SetEulerAngles(day.sunDegrees);
    auto& light = sun.AddComponent<eng::Light>();
    light.type = eng::LightType::Directional;
    light.color = day.sunColor;
    light.intensity = day.sunIntensity;
    return light;
}

}  // namespace scenes
