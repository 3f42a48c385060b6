#include "platform/audio/DrivingSounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/Synth.h"

namespace eng {

namespace {

// Loops of whole seconds hold whole cycles of every note below, so their seams are silent.
constexpr float kLoopSeconds = 1.0f;
constexpr Envelope kSteady{0.0f, 0.0f};
constexpr Envelope kNoiseLoop{0.1f, 0.1f};  // noise runs past the loop's end by this and cross-fades into its start

// A diesel at one engine speed. The firing note carries the rumble and its harmonics the growl
// (`bright` 0..1 keeps more of the top: a hard-working engine); a louder firing now and then gives
// the lumpy beat, a knock at each firing the clatter, and band-limited noise the intake and exhaust.
void Diesel(Synth& s, float rpm, float bright) {
    const float firing = rpm * DrivingSounds::kFiringHzPerRPM;
    const float len = s.seconds();
    std::array<float, 14> harmonics{};
    for (size_t k = 0; k < harmonics.size(); ++k)
        harmonics[k] = std::pow(1.0f / static_cast<float>(k + 1), 1.2f - 0.6f * bright);
    s.Tone(0.0f, len, ToneShape{firing}, 1.0f, harmonics, kSteady);
    s.Tone(0.0f, len, ToneShape{firing * 0.5f}, 0.08f, {1.0f, 0.0f, 0.5f}, kSteady);
    const int firings = static_cast<int>(std::lround(firing * len));
    for (int i = 0; i < firings; ++i)
        s.Click(static_cast<float>(i) / firing + s.Uniform(0.0f, 0.002f), 1300.0f + 900.0f * bright, 0.1f + 0.12f * bright, 0.003f);
    s.Noise(0.0f, len + kNoiseLoop.release, 0.3f + 0.35f * bright, 70.0f, 600.0f + 1800.0f * bright, kNoiseLoop);
}

void EngineLow(Synth& s) { Diesel(s, DrivingSounds::kEngineLowRPM, 0.2f); }
void EngineHigh(Synth& s) { Diesel(s, DrivingSounds::kEngineHighRPM, 0.8f); }

// Rubber on asphalt: a low roar and the hiss of the tread.
void TyreRoll(Synth& s) {
    s.Noise(0.0f, s.seconds() + kNoiseLoop.release, 1.0f, 50.0f, 700.0f, kNoiseLoop);
    s.Noise(0.0f, s.seconds() + kNoiseLoop.release, 0.25f, 1500.0f, 4500.0f, kNoiseLoop);
}

// A tyre sliding: two close, wavering partials over a scrubbing noise.
void TyreSqueal(Synth& s) {
    s.Tone(0.0f, s.seconds(), ToneShape{950.0f, 0.0f, 7.0f, 0.02f}, 1.0f, {1.0f, 0.35f, 0.5f, 0.15f}, kSteady);
    s.Tone(0.0f, s.seconds(), ToneShape{1270.0f, 0.0f, 5.0f, 0.015f}, 0.5f, {1.0f, 0.3f}, kSteady);
    s.Noise(0.0f, s.seconds() + kNoiseLoop.release, 0.5f, 1200.0f, 6000.0f, kNoiseLoop);
}

// Brake linings on the drums: a grinding rumble and a faint moan.
void BrakeRub(Synth& s) {
    s.Noise(0.0f, s.seconds() + kNoiseLoop.release, 1.0f, 60.0f, 450.0f, kNoiseLoop);
    s.Tone(0.0f, s.seconds(), ToneShape{180.0f, 0.0f, 3.0f, 0.01f}, 0.3f, {1.0f, 0.6f, 0.3f}, kSteady);
}

struct Recipe {
    std::string_view name;
    void (*draw)(Synth&);
};
constexpr std::array<Recipe, 5> kRecipes = {{
    {DrivingSounds::kEngineLow, EngineLow},
    {DrivingSounds::kEngineHigh, EngineHigh},
    {DrivingSounds::kTyreRoll, TyreRoll},
    {DrivingSounds::kTyreSqueal, TyreSqueal},
    {DrivingSounds::kBrakeRub, BrakeRub},
}};

// Every loop is made equally loud (by its RMS, not its peaks), so the levels a
// player of them sets mean the same for each and a cross-fade keeps its loudness.
constexpr float kLoopRms = 0.25f;  // of full scale

void MatchLoudness(PcmClip& clip) {
    double sum = 0.0;
    for (int16_t v : clip.samples) sum += double(v) * v;
    const double rms = clip.samples.empty() ? 0.0 : std::sqrt(sum / double(clip.samples.size()));
    if (rms <= 0.0) return;
    const double scale = kLoopRms * 32767.0 / rms;
    for (int16_t& v : clip.samples) v = static_cast<int16_t>(std::clamp(double(v) * scale, -32767.0, 32767.0));
}

uint32_t Seed(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

}  // namespace

bool DrivingSounds::Render(const SoundInfo& info, int32_t sampleRate, PcmClip& out) {
    for (const Recipe& r : kRecipes) {
        if (r.name != info.name) continue;
        Synth s(sampleRate, kLoopSeconds, info.loop, Seed(info.name));
        r.draw(s);
        out = s.Finish(info.name, info.category);
        MatchLoudness(out);
        return true;
    }
    return false;
}

}  // namespace eng
