/*
 * Plays a sweep sound only when the camera in use shows the cabin view.
 */
#include "vehicle/WiperSound.h"

#include "core/BusElementAssistant.h"
#include "platform/audio/Audio.h"
#include "platform/vehicle/CarCamera.h"

namespace game {

bool WiperSound::InCabin() const {
    const eng::CarCamera* view = cam.get();
    if (!view)
        if (BusElementAssistant* bus = BusElementAssistant::_Instance.get()) view = bus->cam.get();
    // With no camera from either source the answer is false, so the wiper stays silent.
    return view && view->IsCabinView();
}

void WiperSound::WiperUp() {
    if (InCabin()) eng::Audio::Play("Wiper_Up");
}

void WiperSound::WiperDown() {
    if (InCabin()) eng::Audio::Play("Wiper_Down");
}

}  // namespace game
