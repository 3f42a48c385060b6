#pragma once
// A colour gradient: colour keys over 0..1, blended linearly between keys.
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class Gradient {
public:
    struct Key {
        Color color;
        float time = 0.0f;  // 0..1
    };

    // Keys in any order; they are kept sorted by time.
    void SetKeys(std::vector<Key> keys);
    const std::vector<Key>& keys() const { return keys_; }
    // White when there are no keys; the end colours outside the first and last key.
    Color Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

}  // namespace eng
