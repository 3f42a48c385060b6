/*
 * Turns named sounds and sound sources into voices on one output, and keeps a list of the voices
 * it started. Both ways of playing end in Start, which adds to that list; the stop calls silence a
 * voice on the output and then drop its entry. Render runs through the list each frame, removes
 * finished voices and sends changed settings for the clips of sources. Entries point to their clip
 * and source without owning them, so a source must call ForgetSource before it goes away.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace eng {

namespace {

// Compared exactly, so a source that has not changed costs no call to the output.
bool SameSettings(const VoiceSettings& a, const VoiceSettings& b) {
    return a.volume == b.volume && a.pan == b.pan && a.pitch == b.pitch && a.mute == b.mute && a.position == b.position;
}

}  // namespace

AudioSystem::AudioSystem() : bank_(&SoundBank::Shared()) {
    auto sink = std::make_unique<RecordingAudioOutput>();
    recording_ = sink.get();
    output_ = std::move(sink);
    voices_.reserve(64);
    listeners_.reserve(4);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    if (!output) {
        Log("audio: no output given; keeping the current one");
        return;
    }
    // Voice ids belong to the output that gave them, so the old voices are stopped and forgotten
    // before it is replaced. The new output is then given the current mute state.
    for (const Voice& v : voices_) output_->Stop(v.id);
    voices_.clear();
    recording_ = dynamic_cast<RecordingAudioOutput*>(output.get());
    output_ = std::move(output);
    output_->SetMute(muted_);
}

VoiceId AudioSystem::Start(const PcmClip& clip, const VoiceSettings& settings, AudioSource* source, float volumeScale,
                           bool oneShot) {
    const VoiceId id = output_->Start(clip, settings);
    if (id == kNoVoice) {
        Log("audio: could not play " + clip.name);
        return kNoVoice;
    }
    // Recorded only once the output has given an id, so kNoVoice never enters the list and
    // StopVoice(kNoVoice) finds nothing.
    voices_.push_back(Voice{id, &clip, source, volumeScale, oneShot, settings});
    return id;
}

VoiceId AudioSystem::Play(std::string_view name, float volume) {
    const PcmClip* clip = bank_->Find(name);
    if (!clip) {
        Log("audio: no sound named " + std::string(name));
        return kNoVoice;
    }
    VoiceSettings s;
    s.volume = Clamp01(volume);
    s.loop = clip->loop;  // rain and the like repeat until stopped by name
    return Start(*clip, s, nullptr, 1.0f, true);
}

VoiceId AudioSystem::PlayAt(std::string_view name, Vector3 position, float volume) {
    const PcmClip* clip = bank_->Find(name);
    if (!clip) {
        Log("audio: no sound named " + std::string(name));
        return kNoVoice;
    }
    VoiceSettings s;
    float gain = 1.0f;
    // Gain and pan are worked out once, at the start. The voice has no source, so Render leaves it
    // alone and it does not change when the listener moves.
    Spatialise(position, kMinDistance, kMaxDistance, gain, s.pan);
    s.volume = Clamp01(volume) * gain;
    s.loop = clip->loop;
    s.positional = true;
    s.position = position;
    return Start(*clip, s, nullptr, 1.0f, true);
}

// An empty name or category matches nothing, so each caller fills in one and leaves the other
// empty. The output is told first, because remove_if overwrites the entries whose ids are needed.
void AudioSystem::StopMatching(std::string_view name, std::string_view category) {
    auto match = [&](const Voice& v) {
        return (!name.empty() && v.clip->name == name) || (!category.empty() && v.clip->category == category);
    };
    for (const Voice& v : voices_)
        if (match(v)) output_->Stop(v.id);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), match), voices_.end());
}

void AudioSystem::Stop(std::string_view name) {
    if (!name.empty()) StopMatching(name, {});
}

void AudioSystem::StopCategory(std::string_view category) {
    if (!category.empty()) StopMatching({}, category);
}

void AudioSystem::StopVoice(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    output_->Stop(voice);
    voices_.erase(it);
}

void AudioSystem::StopAll() {
    for (const Voice& v : voices_) output_->Stop(v.id);
    voices_.clear();
}

bool AudioSystem::IsPlaying(std::string_view name) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.clip->name == name && output_->IsPlaying(v.id); });
}

bool AudioSystem::IsVoicePlaying(VoiceId voice) const {
    if (voice == kNoVoice) return false;
    // The id must still be listed before the output is asked, so a voice already stopped or
    // forgotten counts as not playing.
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }) &&
           output_->IsPlaying(voice);
}

void AudioSystem::SetMute(bool muted) {
    muted_ = muted;
    output_->SetMute(muted);
}

AudioSystem::Ear AudioSystem::CurrentEar() const {
    Ear ear;
    if (listeners_.empty()) return ear;
    // The listener added first is the ear; when it is removed, the next in the list takes over.
    const Transform& t = listeners_.front()->transform();
    ear.present = true;
    ear.position = t.position();
    ear.right = t.right();
    return ear;
}

void AudioSystem::Spatialise(Vector3 position, float minDistance, float maxDistance, float& gain, float& pan) const {
    Spatialise(CurrentEar(), position, minDistance, maxDistance, gain, pan);
}

// Gain is 1 up to the minimum distance, then falls as minimum over distance, and is 0 from the
// maximum on. With 5 and 150, a sound at 10 gets 0.5, one at 50 gets 0.1, and one at 150 gets 0.
// With no listener the gain stays 1 and the pan 0.
void AudioSystem::Spatialise(const Ear& ear, Vector3 position, float minDistance, float maxDistance, float& gain, float& pan) {
    gain = 1.0f;
    pan = 0.0f;
    if (!ear.present) return;
    const Vector3 to = position - ear.position;
    const float d = Magnitude(to);
    minDistance = std::max(0.01f, minDistance);
    if (d >= maxDistance) gain = 0.0f;
    else if (d > minDistance) gain = minDistance / d;
    // Never wholly in one ear: a sound beside the listener still reaches the other.
    if (d > 1e-3f) pan = 0.8f * glm::dot(to / d, ear.right);
}

VoiceSettings AudioSystem::SourceSettings(const AudioSource& source, float volumeScale, const Ear& ear) const {
    VoiceSettings s;
    s.pitch = std::max(0.01f, source.pitch);
    s.mute = source.mute;
    s.loop = source.loop;
    float volume = Clamp01(source.volume) * volumeScale;
    const float blend = Clamp01(source.spatialBlend);
    if (blend > 0.0f) {
        float gain = 1.0f, pan = 0.0f;
        s.position = source.transform().position();
        s.positional = true;
        Spatialise(ear, s.position, source.minDistance, source.maxDistance, gain, pan);
        // Blend mixes the flat volume with the distance gain: volume 0.8, gain 0.5 and blend 0.5
        // give 0.8 * 0.75 = 0.6. Pan is scaled by the same blend.
        volume *= Lerp(1.0f, gain, blend);
        s.pan = pan * blend;
    }
    s.volume = volume;
    return s;
}

VoiceId AudioSystem::StartSource(AudioSource& source, const PcmClip& clip, float volumeScale, bool oneShot) {
    VoiceSettings s = SourceSettings(source, volumeScale, CurrentEar());
    // Render does not follow one-shots, so one that took the source's loop flag would repeat until
    // stopped.
    if (oneShot) s.loop = false;
    return Start(clip, s, &source, volumeScale, oneShot);
}

// Ends the source's clip and its one-shots together, leaving no entry that points to it.
void AudioSystem::ForgetSource(AudioSource& source) {
    auto mine = [&](const Voice& v) { return v.source == &source; };
    for (const Voice& v : voices_)
        if (mine(v)) output_->Stop(v.id);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), mine), voices_.end());
}

// A listener already in the list keeps its place, so adding it twice neither changes the ear nor
// leaves a second entry.
void AudioSystem::AddListener(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void AudioSystem::Render() {
    // Finished voices leave; a source's own clip follows its fields and its object.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return !output_->IsPlaying(v.id); }),
                  voices_.end());
    const Ear ear = CurrentEar();
    for (Voice& v : voices_) {
        // Voices without a source have no fields to follow, and one-shots keep the settings they
        // started with, even if their source moves or is muted.
        if (!v.source || v.oneShot) continue;
        VoiceSettings s = SourceSettings(*v.source, v.volumeScale, ear);
        if (SameSettings(s, v.last)) continue;
        output_->Change(v.id, s);
        // Updated only along with Change, so the next frame compares against what the output was
        // last told.
        v.last = s;
    }
}

}  // namespace eng
