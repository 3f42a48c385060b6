#pragma once
// The one way in for every number the progress store holds. A damaged or
// edited save can hold NaN (SQLite keeps it as NULL), an infinity, a row of
// another type, or a value the game cannot use; each read here gives back a
// finite value within its range and logs what it mended, naming the key,
// what was stored and what is used instead.
//
// Absent, unreadable, not a number or infinite: the fallback. Finite but
// outside the range: the nearer bound.
#include <cstdint>
#include <string_view>

#include "platform/engine/Math.h"

namespace game {

class StoredNumber {
public:
    // `mended`, when given, is set to whether the stored value had to be mended.
    static int32_t LoadInt(std::string_view key, int32_t fallback, int32_t min, int32_t max, bool* mended = nullptr);
    static float LoadFloat(std::string_view key, float fallback, float min, float max, bool* mended = nullptr);
    // Every component finite, else the fallback.
    static eng::Vector3 LoadVector3(std::string_view key, const eng::Vector3& fallback);
    // Finite and of non-zero length (returned normalised), else the fallback.
    static eng::Quaternion LoadQuaternion(std::string_view key, const eng::Quaternion& fallback);
};

}  // namespace game
