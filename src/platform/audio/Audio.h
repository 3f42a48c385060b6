#pragma once
// The named-sound facade game code calls: play a sound of the bank by name,
// optionally at a world position, stop a category, mute everything. It speaks
// to the current engine's AudioSystem.
#include <string_view>

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Math.h"

namespace eng {

class AudioSystem;
class RecordingAudioOutput;

class Audio {
public:
    static VoiceId Play(std::string_view name, float volume = 1.0f);
    static VoiceId PlayAt(std::string_view name, Vector3 position, float volume = 1.0f);
    // Stops every voice of the named sound.
    static void Stop(std::string_view name);
    static void StopCategory(std::string_view category);
    static void StopAll();
    static bool IsPlaying(std::string_view name);
    static void SetMute(bool muted);
    static bool IsMuted();

    static AudioSystem& System();
    // The headless recording sink, or nullptr when a real output is installed.
    static RecordingAudioOutput* Sink();
};

}  // namespace eng
