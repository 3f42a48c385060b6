// The audio components a map can build, with the fields it may set and what
// its action lists may call ("PlayOneShot" with a sound name).
#include "platform/audio/AudioKinds.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentKinds.h"

namespace eng {

void RegisterAudioKinds() {
    ComponentKinds::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .OperationBy<std::string>("PlayOneShot",
                                  [](AudioSource& s, const std::string& sound) { s.PlayOneShot(sound); });
    ComponentKinds::Register<AudioListener>("AudioListener");
}

}  // namespace eng
