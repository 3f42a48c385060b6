// The bus's controls beside driving and the door: horns, lights, wipers,
// indicators, hazards, strobe, the air sounds, the traffic debug switch, and
// what the bus shows as the camera moves between the cabin and outside.
#include <string>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Projector.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/CarCamera.h"
#include "vehicle/StroboController.h"

namespace game {

namespace {

// Answers the driver's presses and the camera's view changes by switching scene objects, animator
// flags, lamp textures and sounds. Horn, mirror and strobe choices are read from EasySaveManager
// at each use, so a changed setting counts from the next press or view change. The light state
// lives in lightIndex, which ToggleLight advances and both SetLampOn and CheckLight consult, while
// indicators and hazards share four objects and the emergency flag. EnableControls and
// DisableControls tie the two view handlers to the camera's events.
constexpr const char* kWiperOn = "BoolOn";

void Show(eng::Ref<eng::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

bool Shown(const eng::Ref<eng::GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

// --- Horns ------------------------------------------------------------------

void BusElementAssistant::KlaksonOn() {
    eng::Audio::StopCategory(eng::SoundCategory::Klakson);
    eng::Audio::Play(eng::SoundTable::HornName(EasySaveManager::Klakson()));
}

void BusElementAssistant::Telolet(int32_t index) {
    // Stopping the whole category cuts off the other telolet too, so B replaces A instead of
    // sounding over it.
    eng::Audio::StopCategory(eng::SoundCategory::Telolet);
    eng::Audio::Play(eng::SoundTable::TeloletName(index));
    OnTelolet.Invoke();
}

void BusElementAssistant::Telolet1On() { Telolet(EasySaveManager::TeloletA()); }
void BusElementAssistant::Telolet2On() { Telolet(EasySaveManager::TeloletB()); }

// --- Lights -----------------------------------------------------------------

void BusElementAssistant::SetBeams(float length) {
    if (lightLeft) lightLeft->farClipPlane = length;
    if (lightRight) lightRight->farClipPlane = length;
}

void BusElementAssistant::ToggleLight() {
    // Cycles 0, 1, 2, 0: from high beam (2 + 1) % 3 gives 0. The index changes first because
    // SetLampOn(false) keeps the lamps lit while it is above 0.
    lightIndex = (lightIndex + 1) % kLightModes;
    switch (lightIndex) {
    case 1:
        Show(lights, true);
        SetBeams(kLowBeam);
        SetLampOn(true);
        break;
    // Mode 1 has already shown the lights and lit the lamps, so only the reach changes, from 50 to
    // 75.
    case 2: SetBeams(kHighBeam); break;
    default:
        Show(lights, false);
        SetLampOn(false);
        break;
    }
}

void BusElementAssistant::SetLampOn(bool b) {
    if (!lampMaterial) return;
    const bool lit = b || lightIndex > 0;
    lampMaterial->SetTextureOffset("_MainTex", {0.0f, lit ? kLampLitOffset : 0.0f});
}

void BusElementAssistant::CheckLight(bool b) {
    // With the driver's lights off, b alone decides; otherwise they stay as they are.
    if (lightIndex == 0) Show(lights, b);
    // Passing false gives back the driver's own reach, 50 for mode 1 and 75 for mode 2. Mode 0
    // also gets 75, but its lights were just hidden and the next ToggleLight sets 50.
    SetBeams(b ? kDaylightBeam : (lightIndex == 1 ? kLowBeam : kHighBeam));
}

// --- Wipers -----------------------------------------------------------------

void BusElementAssistant::ToggleWiper() {
    BusElementAssistant* bus = _Instance.get();
    if (!bus || !bus->wiperAnim) return;
    // The main wiper's animator holds the state; the others are given its new value rather than
    // flipped, so they cannot drift apart.
    const bool on = !bus->wiperAnim->GetBool(kWiperOn);
    bus->wiperAnim->SetBool(kWiperOn, on);
    for (eng::Ref<eng::Animator>& other : bus->extraWiperAnims)
        if (other) other->SetBool(kWiperOn, on);
}

// --- Indicators and hazards -------------------------------------------------

// One side's lamp and flashing part follow the press; the other side goes dark.
void BusElementAssistant::ToggleSein(eng::Ref<eng::GameObject>& lamp, eng::Ref<eng::GameObject>& flash,
                                     eng::Ref<eng::GameObject>& otherLamp, eng::Ref<eng::GameObject>& otherFlash) {
    Show(otherLamp, false);
    Show(otherFlash, false);
    // From the hazards, a side's button leaves that side flashing alone.
    const bool on = emergency || !Shown(lamp);
    // Cleared only after the new state is worked out, since that depends on it.
    emergency = false;
    Show(lamp, on);
    Show(flash, on);
}

void BusElementAssistant::ToggleSeinKanan() { ToggleSein(seinKanan, binarSeinKanan, seinKiri, binarSeinKiri); }
void BusElementAssistant::ToggleSeinKiri() { ToggleSein(seinKiri, binarSeinKiri, seinKanan, binarSeinKanan); }

void BusElementAssistant::ToggleEmergency() {
    // All four off first, so the two sides start flashing together.
    for (auto* lamp : {&seinKiri, &seinKanan, &binarSeinKiri, &binarSeinKanan}) Show(*lamp, false);
    emergency = !emergency;
    for (auto* lamp : {&seinKiri, &seinKanan, &binarSeinKiri, &binarSeinKanan}) Show(*lamp, emergency);
}

// --- Strobe -----------------------------------------------------------------

void BusElementAssistant::ToggleStrobo() {
    const int32_t fitted = EasySaveManager::USED_STROBO();
    if (fitted == EasySaveManager::kNone) return;
    Show(strobo, !Shown(strobo));
    if (stroboController) stroboController->SetVariation(fitted);
    // Set without notifying, so the switch's own change event does not fire for a change made
    // here.
    if (stroboToggle) stroboToggle->SetIsOnWithoutNotify(!stroboToggle->isOn());
}

// --- Air sounds -------------------------------------------------------------

void BusElementAssistant::SetAirBrake() { eng::Audio::Play("Bus_Brake"); }

void BusElementAssistant::SetSpok2() {
    // Without a camera the bus counts as seen from outside, so the sound plays at full volume.
    eng::Audio::Play("Spok2", cam && cam->IsCabinView() ? kCabinSpokVolume : 1.0f);
}

// --- Traffic debug switch ---------------------------------------------------

void BusElementAssistant::ToggleSpawner() {
    if (!spawnerAdd) {
        eng::Log("bus " + gameObject().name + ": no traffic spawn zone to switch; traffic stays as it is");
        return;
    }
    const bool on = !spawnerAdd->activeSelf();
    spawnerAdd->SetActive(on);
    // Flips its own state instead of copying the other zone's, so two zones that start opposite
    // stay opposite; the label follows spawnerAdd alone.
    if (spawnerRemove) spawnerRemove->SetActive(!spawnerRemove->activeSelf());
    if (spawnerLabel) spawnerLabel->text = std::string("AI\n") + (on ? "True" : "False");
}

// --- Camera views -----------------------------------------------------------

void BusElementAssistant::OnCabinView() {
    Show(sideMirror, EasySaveManager::Spion());
    // From the driver's seat the flares would glare through the windscreen.
    Show(lightFlare1, false);
    Show(lightFlare2, false);
}

void BusElementAssistant::OnTopView() {
    // The mirror goes whatever the Spion setting says; OnCabinView reads the setting again on
    // return.
    Show(sideMirror, false);
    Show(lightFlare1, true);
    Show(lightFlare2, true);
}

void BusElementAssistant::EnableControls() {
    eng::CarCamera::OnCabinView.Add(this, &BusElementAssistant::OnCabinView);
    eng::CarCamera::OnTopView.Add(this, &BusElementAssistant::OnTopView);
}

void BusElementAssistant::DisableControls() {
    // Names the same object and method pairs as EnableControls, so a handler added there needs its
    // removal here.
    eng::CarCamera::OnCabinView.Remove(this, &BusElementAssistant::OnCabinView);
    eng::CarCamera::OnTopView.Remove(this, &BusElementAssistant::OnTopView);
}

}  // namespace game
