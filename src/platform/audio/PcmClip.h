#pragma once
// One synthesised sound: mono signed 16-bit samples at a fixed rate.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct PcmClip {
    std::string name;
    std::string category;
    bool loop = false;  // meant to repeat seamlessly (rain, engine, chant)
    int32_t sampleRate = 22050;
    std::vector<int16_t> samples;

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

}  // namespace eng
