/*
 * Reads the field values that come in more than one JSON shape or need a lookup: colors,
 * rotations, object paths and template names. The codecs in the header call these readers from
 * their Read methods. A reader that refuses puts its reason in the context and returns false or
 * null, and the two lookups report a JSON null through a separate `none` flag, because a null
 * result alone could also mean failure.
 */
#include "platform/engine/FieldCodec.h"

#include "platform/engine/Log.h"

namespace eng {

namespace {
constexpr size_t kLongestShownJson = 60;  // characters of a refused value quoted in a log line
constexpr float kByteScale = 255.0f;
constexpr float kShortestRotation = 1e-6f;  // a quaternion shorter than this has no direction
constexpr float kUnitLengthSlack = 1e-4f;   // float rounding of a unit quaternion stays well within this
}  // namespace

const char* FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Bool: return "bool";
        case FieldType::Int: return "int32";
        case FieldType::UInt: return "uint32";
        case FieldType::Float: return "float";
        case FieldType::String: return "string";
        case FieldType::Vector2: return "Vector2";
        case FieldType::Vector3: return "Vector3";
        case FieldType::Quaternion: return "Quaternion";
        case FieldType::Color: return "Color";
        case FieldType::Enum: return "enum";
        case FieldType::ObjectRef: return "object";
        case FieldType::ComponentRef: return "component";
        case FieldType::Prefab: return "template";
        case FieldType::ActionList: return "actions";
        case FieldType::List: return "list";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out a type added without a name.
    return "?";
}

std::string DescribeJson(const nlohmann::json& value) {
    std::string text = value.dump();
    // A value of 61 characters or more is cut, so the quoted text is at most 63 characters long
    // with its dots.
    if (text.size() > kLongestShownJson) text = text.substr(0, kLongestShownJson) + "...";
    return text;
}

namespace field_detail {

bool ReadColor(const nlohmann::json& j, Color& out, FieldContext& cx) {
    const char* expected = "[r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"";
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // std::stoi throws on text that is not hex, so every digit is checked here before any is
        // converted. The length test comes first and also keeps s[0] off an empty string.
        const bool shaped = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shaped) return Fail(cx, expected, j);
        // Two hex digits make one channel: "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and
        // 0, with alpha 1 because there is no fourth pair.
        auto byte = [&](size_t at) { return float(std::stoi(s.substr(at, 2), nullptr, 16)) / kByteScale; };
        out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        return true;
    }
    std::array<float, 4> rgba{0, 0, 0, 1};
    std::array<float, 3> rgb{};
    if (Numbers(j, rgba)) {
        out = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
        return true;
    }
    if (Numbers(j, rgb)) {
        out = Color(rgb[0], rgb[1], rgb[2], 1.0f);
        return true;
    }
    return Fail(cx, expected, j);
}

bool ReadQuaternion(const nlohmann::json& j, Quaternion& out, FieldContext& cx) {
    std::array<float, 3> euler{};
    std::array<float, 4> xyzw{};
    if (Numbers(j, euler)) {
        out = Quat::Euler(euler[0], euler[1], euler[2]);
        return true;
    }
    if (Numbers(j, xyzw)) {
        // JSON keeps w last while the glm constructor takes it first, so [0, 0, 0, 1] becomes the
        // identity rotation.
        const Quaternion q(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
        const float length = glm::length(q);
        // Checked before the division below, which would otherwise divide by a length of zero or
        // nearly zero.
        if (length < kShortestRotation) return Fail(cx, "a rotation, not [0, 0, 0, 0]", j);
        // A rotation written out reads back exactly; only a hand-written one far from unit length is scaled.
        out = std::fabs(length - 1.0f) > kUnitLengthSlack ? q / length : q;
        return true;
    }
    return Fail(cx, "[x, y, z] Euler degrees or [x, y, z, w]", j);
}

GameObject* ReadPath(const nlohmann::json& j, bool& none, FieldContext& cx) {
    // A null result with `none` set means the field is to be cleared; a null result without it
    // means a refusal, with the reason in cx.error.
    none = j.is_null();
    if (none) return nullptr;
    if (!j.is_string() || j.get<std::string>().empty()) {
        Fail(cx, "the path of an object, or null", j);
        return nullptr;
    }
    GameObject* o = ObjectPath::Resolve(j.get<std::string>(), cx.self);
    if (!o) cx.error = "no object at " + DescribeJson(j);
    return o;
}

nlohmann::json WritePath(const GameObject* object) {
    if (!object) return nullptr;
    std::string path = ObjectPath::Of(*object);
    // Resolves the new path from no starting object and compares the result, since names need not
    // be unique. The path is still returned after the log line.
    if (ObjectPath::Resolve(path, nullptr) != object)
        Log("component kinds: the path " + path + " names another object first (same names, or a '/' in a name); "
            "read back, it will point there");
    return path;
}

const PrefabBase* ReadTemplate(const nlohmann::json& j, bool& none, FieldContext& cx) {
    none = j.is_null();
    if (none) return nullptr;
    if (!j.is_string()) {
        Fail(cx, "the name of a template, or null", j);
        return nullptr;
    }
    const PrefabBase* p = PrefabBase::Find(j.get<std::string>());
    if (!p) cx.error = "no template named " + DescribeJson(j);
    return p;
}

}  // namespace field_detail

}  // namespace eng
