/*
 * Each started voice becomes one entry in played_, which grows in id order and keeps stopped and
 * finished voices too. Start writes an entry, Stop and Change edit it through FindMutable, and the
 * queries read it back. Nothing has to be ticked: whether a voice still sounds is worked out from
 * the clock when asked.
 */
#include "platform/audio/RecordingAudioOutput.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace eng {

VoiceId RecordingAudioOutput::Start(const PcmClip& clip, const VoiceSettings& s) {
    PlayedSound p;
    // next_ keeps counting through Clear, so ids are not reused and played_ stays sorted for the
    // bisection in Find.
    p.voice = next_++;
    p.name = clip.name;
    p.category = clip.category;
    p.volume = s.volume;
    p.pitch = s.pitch;
    p.loop = s.loop;
    p.positional = s.positional;
    p.position = s.position;
    p.time = Time::time;
    p.realtime = Time::realtimeAsDouble;
    p.mutedAtStart = muted_ || s.mute;
    p.length = clip.length();
    played_.push_back(std::move(p));
    return played_.back().voice;
}

void RecordingAudioOutput::Stop(VoiceId voice) {
    if (PlayedSound* p = FindMutable(voice)) p->stopped = true;
}

void RecordingAudioOutput::Change(VoiceId voice, const VoiceSettings& s) {
    PlayedSound* p = FindMutable(voice);
    if (!p) return;
    p->volume = s.volume;
    p->pitch = s.pitch;
    p->position = s.position;
}

bool RecordingAudioOutput::IsPlaying(VoiceId voice) const {
    const PlayedSound* p = Find(voice);
    if (!p || p->stopped) return false;
    if (p->loop) return true;
    // The current pitch is applied to the whole clip, so a later Change moves the end: a 1 s clip
    // at pitch 2 ends after 0.5 s. The floor of 0.01 keeps a zero or negative pitch out of the
    // division.
    return Time::realtimeAsDouble - p->realtime < p->length / std::max(0.01f, p->pitch);
}

const PlayedSound* RecordingAudioOutput::Find(VoiceId voice) const {
    // Voices are numbered in start order, so the entry is found by bisection.
    auto it = std::lower_bound(played_.begin(), played_.end(), voice,
                               [](const PlayedSound& p, VoiceId v) { return p.voice < v; });
    return it != played_.end() && it->voice == voice ? &*it : nullptr;
}

PlayedSound* RecordingAudioOutput::FindMutable(VoiceId voice) { return const_cast<PlayedSound*>(Find(voice)); }

int RecordingAudioOutput::Count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.name == name; }));
}

// The result points into played_, so a later Start or Clear can invalidate it.
const PlayedSound* RecordingAudioOutput::Last(std::string_view name) const {
    for (auto it = played_.rbegin(); it != played_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<std::string> RecordingAudioOutput::Playing() const {
    std::vector<std::string> out;
    for (const PlayedSound& p : played_)
        if (IsPlaying(p.voice)) out.push_back(p.name);
    return out;
}

}  // namespace eng
