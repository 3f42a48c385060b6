/*
 * Turns the entries of SoundTable into finished clips by running small recipes on a Synth.
 * Synthesise walks the table and Render picks the recipe: numbered horns and telolets first, then
 * the driving loops, then the effects matched by name. Amplitudes in the recipes here count only
 * relative to each other, since Synth::Finish rescales the sum. Shared keeps one bank for the
 * whole process, and Find looks a clip up by name.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/audio/CrowdVoices.h"
#include "platform/audio/DrivingSounds.h"
#include "platform/audio/SoundTable.h"
#include "platform/audio/Synth.h"
#include "platform/audio/TeloletHorns.h"
#include "platform/engine/Log.h"

namespace eng {

namespace {

// Brassy timbre of an air horn: strong upper harmonics.
constexpr std::array kHornHarmonics = {1.0f, 0.75f, 0.55f, 0.42f, 0.32f, 0.22f, 0.15f, 0.1f};

// FNV-1a hash of the name. It gives each sound a repeatable noise sequence that does not depend on
// the order in which sounds are made.
uint32_t Seed(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// One air-horn trumpet, thickened by a slightly detuned twin.
void HornTone(Synth& s, float start, float duration, float freq, float amp) {
    const Envelope env{0.025f, std::min(0.08f, duration * 0.3f)};
    s.Tone(start, duration, ToneShape{freq, 0.0f, 5.0f, 0.003f}, amp, kHornHarmonics, env);
    // The twin beats slowly against the main tone: 311.1 Hz and 312.3 Hz give roughly 1.2 beats a
    // second.
    s.Tone(start, duration, ToneShape{freq * 1.004f, 0.0f, 4.3f, 0.003f}, amp * 0.6f, kHornHarmonics, env);
}

struct Chord {
    std::array<float, 3> freqs;  // 0 = unused
    float seconds;
};

// Row order is the horn number: index 0 is "Klakson-1". SoundTable::kHorns fixes the row count, so
// raising it leaves zeroed, silent rows until chords are added.
constexpr std::array<Chord, SoundTable::kHorns> kHornChords = {{
    {{311.1f, 392.0f, 0.0f}, 0.8f},    // bright two-tone
    {{349.2f, 440.0f, 523.3f}, 0.9f},  // major triad
    {{261.6f, 329.6f, 392.0f}, 1.0f},
    {{220.0f, 277.2f, 0.0f}, 0.9f},    // low city-bus horn
    {{415.3f, 523.3f, 622.3f}, 0.7f},
    {{185.0f, 233.1f, 277.2f}, 1.1f},  // deep truck horn
}};

PcmClip Horn(int index, const SoundInfo& info, int32_t rate) {
    const Chord& c = kHornChords[static_cast<size_t>(index)];
    Synth s(rate, c.seconds + 0.05f, false, Seed(info.name));
    for (float f : c.freqs)
        if (f > 0.0f) HornTone(s, 0.0f, c.seconds, f, 1.0f);
    return s.Finish(info.name, info.category);
}

using Recipe = void (*)(Synth&);

// `seconds` is the buffer length: in a one-shot, whatever a recipe draws beyond it is dropped; in
// a loop it wraps to the start.
struct Effect {
    std::string_view name;
    float seconds;
    Recipe draw;
};

// A thump, a long hiss and a second thump. The last one ends at 1.1 + 0.25 = 1.35 s, inside the
// 1.4 s set in kEffects.
void BusDoor(Synth& s) {
    s.Tone(0.0f, 0.25f, ToneShape{95.0f, 60.0f}, 0.7f, {1.0f, 0.5f}, Envelope{0.002f, 0.05f, 0.06f});
    s.Noise(0.02f, 1.2f, 0.9f, 1500.0f, 9000.0f, Envelope{0.01f, 0.4f, 0.5f});
    s.Tone(1.1f, 0.25f, ToneShape{80.0f, 55.0f}, 0.8f, {1.0f, 0.4f}, Envelope{0.002f, 0.05f, 0.05f});
}
void BusBrake(Synth& s) {
    s.Click(0.0f, 900.0f, 0.5f, 0.01f);
    s.Noise(0.01f, 1.0f, 1.0f, 2000.0f, 10000.0f, Envelope{0.005f, 0.3f, 0.35f});
}
void Spok(Synth& s) {
    s.Tone(0.0f, 0.2f, ToneShape{70.0f, 50.0f}, 0.8f, {1.0f, 0.4f}, Envelope{0.003f, 0.05f, 0.05f});
    s.Noise(0.0f, 0.6f, 0.9f, 800.0f, 6000.0f, Envelope{0.003f, 0.2f, 0.15f});
}
// Two beeps and a lower, longer one. Weights of 1, 0.33 and 0.2 on harmonics 1, 3 and 5 alone
// approximate a square wave, which gives the electronic sound.
void EmptyFuel(Synth& s) {
    for (float t : {0.0f, 0.35f})
        s.Tone(t, 0.25f, ToneShape{880.0f}, 0.8f, {1.0f, 0.0f, 0.33f, 0.0f, 0.2f}, Envelope{0.005f, 0.03f});
    s.Tone(0.7f, 0.45f, ToneShape{587.3f}, 0.8f, {1.0f, 0.0f, 0.33f, 0.0f, 0.2f}, Envelope{0.005f, 0.08f});
}
void Whistle(Synth& s) {
    // A short blast then a long one, the pea rattling the pitch.
    const std::array<std::array<float, 2>, 2> blasts = {{{0.0f, 0.3f}, {0.42f, 0.95f}}};
    for (const auto& b : blasts) {
        // Vibrato of depth 0.035 moves 2900 Hz by about 100 Hz either way, 24 times a second.
        s.Tone(b[0], b[1], ToneShape{2900.0f, 0.0f, 24.0f, 0.035f}, 1.0f, {1.0f, 0.08f}, Envelope{0.02f, 0.06f});
        s.Noise(b[0], b[1], 0.12f, 2000.0f, 6000.0f, Envelope{0.02f, 0.06f});
    }
}
void Winker1(Synth& s) { s.Click(0.0f, 2200.0f, 1.0f, 0.012f); }
void Winker2(Synth& s) { s.Click(0.0f, 1600.0f, 1.0f, 0.015f); }
void Wiper(Synth& s, float hiss, float from, float to) {
    s.Noise(0.0f, 0.55f, 0.8f, 300.0f, hiss, Envelope{0.15f, 0.2f});
    s.Tone(0.0f, 0.55f, ToneShape{from, to}, 0.35f, {1.0f, 0.5f, 0.3f}, Envelope{0.05f, 0.1f});
    s.Click(0.5f, 700.0f, 0.3f, 0.01f);
}
void WiperUp(Synth& s) { Wiper(s, 2500.0f, 110.0f, 122.0f); }
void WiperDown(Synth& s) { Wiper(s, 2000.0f, 120.0f, 104.0f); }
void CrossingBell(Synth& s) {
    // Two strikes a second; the ring of the second wraps onto the start of the loop.
    s.Bell(0.0f, 880.0f, 1.0f, 0.22f);
    // Bell draws for four times `ring`, 0.88 s, so this strike runs to 1.38 s and its last 0.38 s
    // lands on the loop's start.
    s.Bell(0.5f, 740.0f, 1.0f, 0.22f);
}
void GetMoney(Synth& s) {
    s.Click(0.0f, 3000.0f, 0.4f, 0.01f);
    s.Bell(0.02f, 1318.5f, 0.8f, 0.12f);
    // 0.12 + 4 * 0.22 = 1.0 s, exactly the length in kEffects; a longer ring would be cut off.
    s.Bell(0.12f, 1975.5f, 0.9f, 0.22f);
}
void UseMoney(Synth& s) {
    s.Bell(0.0f, 1568.0f, 0.8f, 0.1f);
    s.Bell(0.1f, 1046.5f, 0.8f, 0.22f);
    s.Noise(0.0f, 0.15f, 0.25f, 3000.0f, 9000.0f, Envelope{0.002f, 0.08f});
}
void ButtonOk(Synth& s) {
    s.Click(0.0f, 1800.0f, 0.6f, 0.008f);
    s.Tone(0.005f, 0.09f, ToneShape{1200.0f, 1500.0f}, 0.7f, {1.0f, 0.2f}, Envelope{0.003f, 0.04f});
}
void CameraClick(Synth& s) {
    // The shutter opening and closing, with the whirr of the mirror between.
    s.Click(0.0f, 2600.0f, 1.0f, 0.006f);
    s.Noise(0.005f, 0.07f, 0.5f, 1500.0f, 8000.0f, Envelope{0.002f, 0.03f});
    s.Click(0.08f, 1900.0f, 0.8f, 0.008f);
}
void Rain(Synth& s) {
    // Longer than the loop by the fade, so the wrapped tail cross-fades into the start.
    s.Noise(0.0f, s.seconds() + 0.1f, 1.0f, 400.0f, 7000.0f, Envelope{0.1f, 0.1f});
    for (int i = 0; i < 60; ++i) s.Click(s.Uniform(0.0f, s.seconds()), s.Uniform(2000.0f, 5000.0f), 0.15f, 0.004f);
}
void Thunder(Synth& s) {
    // Three overlapping layers: a short crack, a deep rumble that lasts to 4.05 s and a swell that
    // fades in from 1 s.
    s.Noise(0.0f, 0.4f, 1.0f, 200.0f, 5000.0f, Envelope{0.005f, 0.3f, 0.12f});
    s.Noise(0.05f, 4.0f, 1.5f, 20.0f, 180.0f, Envelope{0.2f, 1.5f, 1.5f});
    s.Noise(1.0f, 2.0f, 0.8f, 30.0f, 250.0f, Envelope{0.5f, 1.0f});
}
void BusEngine(Synth& s) {
    // Whole cycles in the loop keep its seam silent.
    s.Tone(0.0f, s.seconds(), ToneShape{40.0f}, 1.0f, {1.0f, 0.8f, 0.6f, 0.5f, 0.4f, 0.35f, 0.3f, 0.25f, 0.2f, 0.15f},
           Envelope{0.0f, 0.0f});
    s.Tone(0.0f, s.seconds(), ToneShape{120.0f}, 0.3f, {1.0f, 0.5f}, Envelope{0.0f, 0.0f});
    s.Noise(0.0f, s.seconds() + 0.1f, 0.3f, 60.0f, 900.0f, Envelope{0.1f, 0.1f});
}

constexpr std::array<Effect, 19> kEffects = {{
    {"Bus_Door", 1.4f, BusDoor},
    {"Bus_Brake", 1.1f, BusBrake},
    {"Spok2", 0.7f, Spok},
    {"Empty_Fuel", 1.2f, EmptyFuel},
    {"Police_Peluit", 1.45f, Whistle},
    {"Winker_1", 0.12f, Winker1},
    {"Winker_2", 0.12f, Winker2},
    {"Wiper_Up", 0.6f, WiperUp},
    {"Wiper_Down", 0.6f, WiperDown},
    {"Crossing_Bell", 1.0f, CrossingBell},
    {"Get_Money", 1.0f, GetMoney},
    {"Use_Money", 0.9f, UseMoney},
    {"Button_OK", 0.15f, ButtonOk},
    {"Camera_Click", 0.2f, CameraClick},
    {"Bocah_Cheer", CrowdVoices::kCheerSeconds, CrowdVoices::Cheer},
    {"Bocah_Chant", CrowdVoices::kChantSeconds, CrowdVoices::Chant},
    {"Rain", 3.0f, Rain},
    {"Thunder", 4.2f, Thunder},
    {"Bus_Engine", 1.0f, BusEngine},
}};

// Returns the zero-based number after the prefix, or -1 without the prefix: "Klakson-3" gives 2. A
// tail without digits reads as 0 and also gives -1, so Render's k >= 0 test rejects both.
int IndexAfter(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return -1;
    return std::atoi(std::string(name.substr(prefix.size())).c_str()) - 1;
}

// The first match wins. A number outside the range, such as "Klakson-7" (k = 6), falls through to
// the later lookups and ends as false, with `out` untouched.
bool Render(const SoundInfo& info, int32_t rate, PcmClip& out) {
    if (int k = IndexAfter(info.name, "Klakson-"); k >= 0 && k < SoundTable::kHorns) {
        out = Horn(k, info, rate);
        return true;
    }
    if (int k = IndexAfter(info.name, "Telolet-"); k >= 0 && k < SoundTable::kTelolets) {
        out = TeloletHorns::Render(k, info.name, info.category, rate, Seed(info.name));
        return true;
    }
    if (DrivingSounds::Render(info, rate, out)) return true;
    for (const Effect& e : kEffects) {
        if (e.name != info.name) continue;
        Synth s(rate, e.seconds, info.loop, Seed(info.name));
        e.draw(s);
        out = s.Finish(info.name, info.category);
        return true;
    }
    return false;
}

}  // namespace

// Clips keep the table's order, but an entry without a recipe is logged and left out, so a table
// position is not a reliable index into clips_.
SoundBank SoundBank::Synthesise(int32_t sampleRate) {
    const auto begin = std::chrono::steady_clock::now();
    SoundBank bank;
    if (sampleRate < 8000) {
        Log("sound bank: sample rate " + std::to_string(sampleRate) + " too low, using " + std::to_string(kSampleRate));
        sampleRate = kSampleRate;
    }
    for (const SoundInfo& info : SoundTable::All()) {
        PcmClip clip;
        if (Render(info, sampleRate, clip))
            bank.clips_.push_back(std::move(clip));
        else
            Log("sound bank: no recipe for " + std::string(info.name));
    }
    bank.milliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    return bank;
}

const SoundBank& SoundBank::Shared() {
    // Built once, on the first call; C++ makes other threads that call meanwhile wait until it is
    // ready.
    static const SoundBank bank = [] {
        SoundBank b = Synthesise();
        Log("sound bank: " + std::to_string(b.clips_.size()) + " sounds synthesised in " +
            std::to_string(static_cast<int>(std::lround(b.milliseconds_))) + " ms");
        return b;
    }();
    return bank;
}

// Linear search for the exact name. The pointer refers into clips_, so it is good only while the
// bank lives; nullptr means there is no such clip.
const PcmClip* SoundBank::Find(std::string_view name) const {
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](const PcmClip& c) { return c.name == name; });
    return it == clips_.end() ? nullptr : &*it;
}

}  // namespace eng
