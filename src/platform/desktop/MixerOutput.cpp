/*
 * Plays 16-bit sound clips through SDL_mixer. Start gives each sound a voice id and a mixer
 * channel, and the later calls find the channel again by that id. A one-shot plays a chunk that
 * ChunkFor converted to the device's format and pitch. A loop instead plays endless silence over
 * which LoopEffect writes the resampled clip, so its pitch can move while it sounds; without the
 * silence chunk, loops use converted chunks too. Open must succeed before Start returns a voice.
 */
#include "platform/desktop/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Log.h"

namespace eng {

void MixerOutput::ChunkDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }

// Order matters: channels are halted before the chunks they read are freed, and the chunks go
// while the mixer is still open.
MixerOutput::~MixerOutput() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();
    silence_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerOutput::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("no sound device: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log(std::string("no sound device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may open with another rate or channel count than asked for, so conversion works
    // from what it reports.
    int channels = 0;
    Mix_QuerySpec(&deviceRate_, &deviceFormat_, &channels);
    deviceChannels_ = channels;
    Mix_AllocateChannels(kChannels);
    channels_.assign(kChannels, Channel{});
    loops_ = std::make_unique<LoopVoice[]>(kChannels);
    if (deviceFormat_ == AUDIO_S16SYS) {
        // A quarter of a second of silence, looped under a resampled voice.
        const size_t bytes = size_t(deviceRate_ / 4) * size_t(deviceChannels_) * sizeof(int16_t);
        // At 44100 Hz stereo this is 11025 frames, 44100 bytes. If it cannot be made, Open still
        // succeeds and Start plays loops from converted chunks.
        if (auto* data = static_cast<uint8_t*>(SDL_calloc(1, bytes))) {
            if (Mix_Chunk* chunk = Mix_QuickLoad_RAW(data, uint32_t(bytes))) {
                chunk->allocated = 1;
                silence_.reset(chunk);
            } else {
                SDL_free(data);
            }
        }
    }
    open_ = true;
    return true;
}

// Rounds the pitch to a whole step so that nearly equal pitches share one cached chunk; a pitch of
// 9 counts as 4.
int MixerOutput::PitchStep(float pitch) {
    const float p = std::clamp(pitch, 0.25f, 4.0f);
    return int(std::lround(p / kPitchStep));
}

// The cache owns the chunk and callers only borrow it. Pitch is baked in through the rate: one
// second at 22050 Hz, doubled in pitch, is declared as 44100 Hz and so lasts half a second on a
// 44100 Hz device.
Mix_Chunk* MixerOutput::ChunkFor(const PcmClip& clip, int pitchStep) {
    auto key = std::make_pair(&clip, pitchStep);
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second.get();
    if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
    // Played faster by claiming a higher source rate; the converter resamples.
    const int sourceRate = std::max(1, int(std::lround(clip.sampleRate * pitchStep * kPitchStep)));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sourceRate, deviceFormat_, uint8_t(deviceChannels_), deviceRate_) <
        0) {
        Log("could not convert the sound " + clip.name + ": " + SDL_GetError());
        return nullptr;
    }
    const int bytes = int(clip.samples.size() * sizeof(int16_t));
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input.
    std::vector<uint8_t> buffer(size_t(bytes) * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), clip.samples.data(), size_t(bytes));
    cvt.buf = buffer.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log("could not convert the sound " + clip.name + ": " + SDL_GetError());
        return nullptr;
    }
    const int converted = cvt.needed ? cvt.len_cvt : bytes;
    // Mix_QuickLoad_RAW does not copy; SDL_malloc'd memory is freed with the chunk.
    auto* data = static_cast<uint8_t*>(SDL_malloc(size_t(converted)));
    if (!data) return nullptr;
    std::memcpy(data, buffer.data(), size_t(converted));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(data, uint32_t(converted));
    if (!chunk) {
        SDL_free(data);
        return nullptr;
    }
    chunk->allocated = 1;
    chunks_[key].reset(chunk);
    return chunk;
}

// Tags count up from 1 in order of first use, so none equals -1, SDL_mixer's tag for ungrouped
// channels.
int MixerOutput::GroupOf(const std::string& category) {
    auto it = groups_.find(category);
    if (it != groups_.end()) return it->second;
    const int tag = int(groups_.size()) + 1;
    groups_[category] = tag;
    return tag;
}

// Source frames to advance per device frame: 22050 Hz at pitch 1.5 on a 44100 Hz device gives
// 0.75. Unlike PitchStep it does not round, so a loop's pitch can glide.
double MixerOutput::LoopStep(const PcmClip& clip, float pitch) const {
    return double(clip.sampleRate) * double(std::clamp(pitch, 0.25f, 4.0f)) / double(std::max(1, deviceRate_));
}

// Runs on the mixer's thread. len is in bytes: 4096 bytes of stereo are 1024 frames. The step is
// atomic because Change may store a new one meanwhile.
void MixerOutput::LoopEffect(int, void* stream, int len, void* udata) {
    auto* v = static_cast<LoopVoice*>(udata);
    const int frameBytes = int(sizeof(int16_t)) * v->channels;
    if (!v->clip || frameBytes <= 0) return;
    ResampleLoop(*v->clip, v->cursor, v->step.load(std::memory_order_relaxed), static_cast<int16_t*>(stream),
                 len / frameBytes, v->channels);
}

// Picks the idle channel itself, since the LoopVoice must be filled before playback starts. The
// clip is held by pointer and must outlive the voice.
VoiceId MixerOutput::StartLoop(const PcmClip& clip, const VoiceSettings& settings) {
    int ch = -1;
    for (int i = 0; i < int(channels_.size()); ++i)
        if (Mix_Playing(i) == 0) {
            ch = i;
            break;
        }
    if (ch < 0) {
        Log("no free sound channel for " + clip.name);
        return kNoVoice;
    }
    // The channel is idle and has no effect yet: the mixer thread cannot read this.
    LoopVoice& v = loops_[size_t(ch)];
    v.clip = &clip;
    v.cursor = LoopCursor{};
    v.channels = deviceChannels_;
    v.step.store(LoopStep(clip, settings.pitch));
    if (Mix_PlayChannel(ch, silence_.get(), -1) != ch) return kNoVoice;
    // Registered before the panning of Apply, so the pan acts on the loop.
    Mix_RegisterEffect(ch, &MixerOutput::LoopEffect, nullptr, &v);
    Mix_GroupChannel(ch, GroupOf(clip.category));
    const VoiceId id = next_++;
    channels_[size_t(ch)] = Channel{id, &clip, 0, true, settings};
    Apply(ch, settings);
    return id;
}

VoiceId MixerOutput::Start(const PcmClip& clip, const VoiceSettings& settings) {
    if (!open_) return kNoVoice;
    if (settings.loop && silence_ && !clip.samples.empty() && clip.sampleRate > 0) return StartLoop(clip, settings);
    const int step = PitchStep(settings.pitch);
    Mix_Chunk* chunk = ChunkFor(clip, step);
    if (!chunk) return kNoVoice;
    const int ch = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
    if (ch < 0 || ch >= int(channels_.size())) {
        Log("no free sound channel for " + clip.name);
        return kNoVoice;
    }
    Mix_GroupChannel(ch, GroupOf(clip.category));
    const VoiceId id = next_++;
    // Overwriting the record also retires the id of a finished voice that used this channel
    // before.
    channels_[size_t(ch)] = Channel{id, &clip, step, false, settings};
    Apply(ch, settings);
    return id;
}

// Stopped channels hold kNoVoice, so without the first check that id would match one of them.
int MixerOutput::ChannelOf(VoiceId voice) const {
    if (voice == kNoVoice) return -1;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice) return int(i);
    return -1;
}

// Panning only lowers the far side: pan 0.5 gives left 128 and right 255, and 0 leaves both at
// 255. Muting changes the mixer's volume but not the stored settings.
void MixerOutput::Apply(int channel, const VoiceSettings& s) {
    const bool silent = muted_ || s.mute;
    Mix_Volume(channel, silent ? 0 : int(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float pan = std::clamp(s.pan, -1.0f, 1.0f);
    const int left = int(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const int right = int(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, uint8_t(left), uint8_t(right));
}

void MixerOutput::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[size_t(ch)].voice = kNoVoice;
}

// A resampled loop just gets a new step. A converted loop changes chunk, and so restarts from its
// beginning, only when the rounded pitch differs. A voice whose stored settings do not loop keeps
// its pitch and takes only volume, pan and mute.
void MixerOutput::Change(VoiceId voice, const VoiceSettings& settings) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Channel& c = channels_[size_t(ch)];
    const int step = PitchStep(settings.pitch);
    if (c.resampled && c.clip) {
        loops_[size_t(ch)].step.store(LoopStep(*c.clip, settings.pitch), std::memory_order_relaxed);
    } else if (step != c.pitchStep && c.settings.loop && c.clip) {
        // Without the resampler a loop follows its pitch by moving to the resampled chunk.
        if (Mix_Chunk* chunk = ChunkFor(*c.clip, step)) {
            Mix_PlayChannel(ch, chunk, -1);
            c.pitchStep = step;
        }
    }
    c.settings = settings;
    Apply(ch, settings);
}

// A voice that ends by itself keeps its id on the channel, so the mixer has to be asked as well.
bool MixerOutput::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

// Voices started while muted also pass through Apply, so they run silently and become audible when
// this is lifted.
void MixerOutput::SetMute(bool muted) {
    muted_ = muted;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice != kNoVoice) Apply(int(i), channels_[i].settings);
}

// A category gets its tag when a voice first starts in it, so one without a tag has nothing to
// stop.
void MixerOutput::StopGroup(const std::string& category) {
    auto it = groups_.find(category);
    if (it == groups_.end()) return;
    Mix_HaltGroup(it->second);
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].clip && channels_[i].clip->category == category) channels_[i].voice = kNoVoice;
}

}  // namespace eng
