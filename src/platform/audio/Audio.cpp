/*
 * Forwards each static sound call to the AudioSystem of the engine now running, keeping no state
 * of its own. Most calls go through Current(), which logs and gives null when no engine runs; the
 * call then does nothing and returns kNoVoice, false or null.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

namespace {

AudioSystem* Current() {
    if (Engine* e = Engine::Current()) return &e->Service<AudioSystem>();
    Log("audio: no engine is running; sound ignored");
    return nullptr;
}

}  // namespace

VoiceId Audio::Play(std::string_view name, float volume) {
    AudioSystem* a = Current();
    return a ? a->Play(name, volume) : kNoVoice;
}

VoiceId Audio::PlayAt(std::string_view name, Vector3 position, float volume) {
    AudioSystem* a = Current();
    return a ? a->PlayAt(name, position, volume) : kNoVoice;
}

void Audio::Stop(std::string_view name) {
    if (AudioSystem* a = Current()) a->Stop(name);
}

void Audio::StopCategory(std::string_view category) {
    if (AudioSystem* a = Current()) a->StopCategory(category);
}

void Audio::StopAll() {
    if (AudioSystem* a = Current()) a->StopAll();
}

bool Audio::IsPlaying(std::string_view name) {
    AudioSystem* a = Current();
    return a && a->IsPlaying(name);
}

void Audio::SetMute(bool muted) {
    if (AudioSystem* a = Current()) a->SetMute(muted);
}

bool Audio::IsMuted() {
    AudioSystem* a = Current();
    return a && a->IsMuted();
}

// Returns a reference, so it has no null to give back: it skips Current() and its check, and
// callers need a running engine.
AudioSystem& Audio::System() { return Engine::Get().Service<AudioSystem>(); }

RecordingAudioOutput* Audio::Sink() {
    AudioSystem* a = Current();
    return a ? a->recording() : nullptr;
}

}  // namespace eng
