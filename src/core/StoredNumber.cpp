/*
 * Reads numbers from the default progress store and lets only finite ones through. LoadInt and
 * LoadFloat return the fallback for an absent key, and pass what they read to Mend, which picks
 * the value to use, logs any change and raises the flag the caller sees. The vector and quaternion
 * reads have no range, so they test the whole value and take it or the fallback. A fallback is not
 * checked against the range, so callers must pass one they can use.
 */
#include "core/StoredNumber.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"

namespace game {

namespace {

eng::SaveStore& Store() { return eng::StoreFile::Default().save(); }

std::string Show(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

void LogMended(std::string_view key, const std::string& held, const std::string& why, const std::string& used) {
    eng::Log("progress store: \"" + std::string(key) + "\" holds " + held + ", " + why + "; using " + used);
}

// The finite test comes first because NaN compares false with both bounds and would pass the range
// check. An infinity takes the fallback, not the nearer bound. With a range of 0..10, a stored 12
// gives 10 and a stored -3 gives 0, both with `mended` set. Going through double keeps every
// int32_t and float exact.
template <class T>
T Mend(std::string_view key, double value, T fallback, T min, T max, bool& mended) {
    if (!std::isfinite(value)) {
        LogMended(key, std::isnan(value) ? std::string("no number") : Show(value), "not a finite number",
                  Show(fallback));
        mended = true;
        return fallback;
    }
    if (value < min || value > max) {
        const T used = value < min ? min : max;
        LogMended(key, Show(value), "out of range " + Show(min) + ".." + Show(max), Show(used));
        mended = true;
        return used;
    }
    return static_cast<T>(value);
}

}  // namespace

int32_t StoredNumber::LoadInt(std::string_view key, int32_t fallback, int32_t min, int32_t max, bool* mended) {
    bool changed = false;
    int32_t result = fallback;
    eng::SaveStore& s = Store();
    if (s.Exists(key)) {
        int32_t v = s.LoadInt(key, fallback);
        // The store hands back the fallback for a row it cannot read; a second
        // fallback tells that apart from a stored value equal to the first.
        const int32_t other = fallback == INT32_MAX ? fallback - 1 : fallback + 1;
        // With fallback 5, a stored 5 reads as 5 both times, while an unreadable row reads as 5
        // and then 6.
        if (v == fallback && s.LoadInt(key, other) == other) {
            eng::Log("progress store: \"" + std::string(key) + "\" is unreadable; using " + Show(fallback));
            changed = true;
        } else {
            result = Mend<int32_t>(key, static_cast<double>(v), fallback, min, max, changed);
        }
    }
    if (mended) *mended = changed;
    return result;
}

float StoredNumber::LoadFloat(std::string_view key, float fallback, float min, float max, bool* mended) {
    bool changed = false;
    float result = fallback;
    eng::SaveStore& s = Store();
    // NaN as the store's default sends an unreadable row down Mend's not-finite path, so no second
    // read is needed.
    if (s.Exists(key))
        result = Mend<float>(key, static_cast<double>(s.LoadFloat(key, std::nanf(""))), fallback, min, max, changed);
    if (mended) *mended = changed;
    return result;
}

eng::Vector3 StoredNumber::LoadVector3(std::string_view key, const eng::Vector3& fallback) {
    const eng::Vector3 v = Store().LoadVector3(key, fallback);
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return v;
    LogMended(key, "a position that is not finite", "not a place", "the default");
    return fallback;
}

eng::Quaternion StoredNumber::LoadQuaternion(std::string_view key, const eng::Quaternion& fallback) {
    const eng::Quaternion q = Store().LoadQuaternion(key, fallback);
    // A NaN component or an overflowing square makes the length non-finite, so this one number
    // tests all four. A stored (0, 0, 0, 2) has length 2 and comes back as (0, 0, 0, 1).
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (std::isfinite(length) && length > 0.0f) return q / length;
    LogMended(key, "a rotation that is not finite or of no length", "not a rotation", "the default");
    return fallback;
}

}  // namespace game
