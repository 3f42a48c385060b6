/*
 * Sorts and clamps the keys once when they are set, so that evaluation can simply walk them in
 * time order.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace eng {

void Gradient::SetKeys(std::vector<Key> keys) {
    for (auto& k : keys) k.time = Clamp01(k.time);
    // Stable, so two keys at the same time keep their given order and form a hard step: at that
    // time the first colour shows, just after it the second.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Color Gradient::Evaluate(float time) const {
    if (keys_.empty()) return Color::White();
    time = Clamp01(time);
    if (time <= keys_.front().time) return keys_.front().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Key& b = keys_[i];
        if (time <= b.time) {
            const Key& a = keys_[i - 1];
            float span = b.time - a.time;
            return Lerp(a.color, b.color, span > 0.0f ? (time - a.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

}  // namespace eng
