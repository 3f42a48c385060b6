/*
 * Picks at compile time, from a field's C++ type, the code that reads it from JSON and writes it
 * back. Each codec also carries tags that describe the field: its FieldType, the type of its
 * elements and the class it refers to. List codecs hand every item to the codec of the element
 * type, so lists can nest. Readers build the new value aside and assign it last, and the shared
 * FieldContext brings in the owner and enum names and takes out the reason for a refusal.
 */
#pragma once
// How a field's value reads from JSON and writes back to it, per C++ type.
// The shapes a map file uses:
//   bool true/false · int32 / uint32 a whole number · float a number · string
//   Vector2 / Vector3 [x, y(, z)] · Quaternion [x, y, z] Euler degrees, or
//   [x, y, z, w] (written so) · Color [r, g, b(, a)] or "#RRGGBB(AA)"
//   enum a name, or its index · Ref<GameObject> / Ref<Component> the path of
//   the object (ObjectPath), null for none · template the name of an
//   eng::Prefab, null for none · list an array of any of these
// Read never changes the field when it refuses; it says why in context.error.
// Action lists are read by ActionData, the same way.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace eng {

// A type added here also needs a line in FieldTypeName, or messages will show it as "?".
enum class FieldType : uint8_t {
    Bool, Int, UInt, Float, String, Vector2, Vector3, Quaternion, Color, Enum,
    ObjectRef, ComponentRef, Prefab, ActionList, List,
};
const char* FieldTypeName(FieldType type);

// What a conversion needs beside the value.
struct FieldContext {
    GameObject* self = nullptr;                             // whose field: relative paths start here
    const std::vector<std::string>* enumNames = nullptr;    // names of an enum field's values, by index
    // A successful Read does not clear this, so it means something only right after Read has
    // returned false.
    std::string error;                                      // why Read refused
};

// The JSON, shortened for a log line.
std::string DescribeJson(const nlohmann::json& value);
// The registered kind name of a component class, for messages ("component" when unregistered).
std::string KindNameOf(std::type_index type);

namespace field_detail {
// Returns false so that a reader can refuse in one statement. A float field given true ends up
// with "expected a number, got true".
inline bool Fail(FieldContext& cx, const char* expected, const nlohmann::json& got) {
    cx.error = std::string("expected ") + expected + ", got " + DescribeJson(got);
    return false;
}
// The length must match exactly, which is how callers tell three Euler angles from a quaternion,
// or a color without alpha from one with it. On a wrong length `out` is untouched, but a
// non-number further in leaves it partly filled, so callers pass a local array and not the field.
template <size_t N>
bool Numbers(const nlohmann::json& j, std::array<float, N>& out) {
    if (!j.is_array() || j.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
bool ReadColor(const nlohmann::json& j, Color& out, FieldContext& cx);
bool ReadQuaternion(const nlohmann::json& j, Quaternion& out, FieldContext& cx);
GameObject* ReadPath(const nlohmann::json& j, bool& none, FieldContext& cx);
// The object's path, with a log line when the path would read back as another object.
nlohmann::json WritePath(const GameObject* object);
const PrefabBase* ReadTemplate(const nlohmann::json& j, bool& none, FieldContext& cx);
}  // namespace field_detail

// Tags shared by the codecs. For a plain type `element` equals `type`, and Referenced gives void
// to say that no class is involved; codecs for components and typed templates hide it with their
// own version.
template <FieldType T>
struct CodecTraits {
    static constexpr FieldType type = T;
    static constexpr FieldType element = T;
    static std::type_index Referenced() { return typeid(void); }
};

// `Enable` is left for the specializations that cover a whole family of types through enable_if,
// such as every enum or a Ref to any component class.
template <class V, class Enable = void>
struct FieldCodec;  // a field of a type with no codec cannot be registered

template <>
struct FieldCodec<bool> : CodecTraits<FieldType::Bool> {
    // No conversion is made from numbers or strings, so 0, 1 and "true" are all refused.
    static bool Read(const nlohmann::json& j, bool& v, FieldContext& cx) {
        if (!j.is_boolean()) return field_detail::Fail(cx, "true or false", j);
        v = j.get<bool>();
        return true;
    }
    static nlohmann::json Write(bool v, const FieldContext&) { return v; }
};

// Shared by int32 and uint32. The range is checked in 64 bits before the cast, so an oversized
// number is refused and never wraps: 3000000000 fits a uint32 but not an int32, whose largest
// value is 2147483647.
template <class I>
struct WholeNumberCodec {
    static bool Read(const nlohmann::json& j, I& v, FieldContext& cx) {
        const char* expected = std::is_signed_v<I> ? "a whole number" : "a whole number of 0 or more";
        // True for signed and unsigned storage alike, but not for a number written with a
        // fraction: 3.0 is stored as floating point and refused.
        if (!j.is_number_integer()) return field_detail::Fail(cx, expected, j);
        // The JSON parser stores numbers of 0 or more as unsigned. They are compared as unsigned
        // so that one above the int64 range is not turned negative first.
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<I>::max())) return field_detail::Fail(cx, expected, j);
            v = static_cast<I>(u);
            return true;
        }
        // Negative numbers come here, and so do positive ones that code put into the JSON from a
        // signed int, hence both bounds. For a uint32 field, -1 fails the lower one.
        const auto s = j.get<int64_t>();
        if (s < int64_t(std::numeric_limits<I>::min()) || s > int64_t(std::numeric_limits<I>::max()))
            return field_detail::Fail(cx, expected, j);
        v = static_cast<I>(s);
        return true;
    }
    static nlohmann::json Write(I v, const FieldContext&) { return v; }
};
template <>
struct FieldCodec<int32_t> : CodecTraits<FieldType::Int>, WholeNumberCodec<int32_t> {};
template <>
struct FieldCodec<uint32_t> : CodecTraits<FieldType::UInt>, WholeNumberCodec<uint32_t> {};

template <>
struct FieldCodec<float> : CodecTraits<FieldType::Float> {
    static bool Read(const nlohmann::json& j, float& v, FieldContext& cx) {
        // Whole numbers are accepted too, so 3 reads as 3.0. JSON text cannot spell NaN or
        // infinity, but a value built in code can hold them.
        if (!j.is_number() || !std::isfinite(j.get<double>())) return field_detail::Fail(cx, "a number", j);
        v = j.get<float>();
        return true;
    }
    static nlohmann::json Write(float v, const FieldContext&) { return v; }
};

template <>
struct FieldCodec<std::string> : CodecTraits<FieldType::String> {
    static bool Read(const nlohmann::json& j, std::string& v, FieldContext& cx) {
        if (!j.is_string()) return field_detail::Fail(cx, "a string", j);
        v = j.get<std::string>();
        return true;
    }
    static nlohmann::json Write(const std::string& v, const FieldContext&) { return v; }
};

template <>
struct FieldCodec<Vector2> : CodecTraits<FieldType::Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& v, FieldContext& cx) {
        // Filled aside, so that [1, "a"] is refused without having changed v.x.
        std::array<float, 2> n{};
        if (!field_detail::Numbers(j, n)) return field_detail::Fail(cx, "[x, y]", j);
        v = {n[0], n[1]};
        return true;
    }
    static nlohmann::json Write(const Vector2& v, const FieldContext&) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vector3> : CodecTraits<FieldType::Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& v, FieldContext& cx) {
        std::array<float, 3> n{};
        if (!field_detail::Numbers(j, n)) return field_detail::Fail(cx, "[x, y, z]", j);
        v = {n[0], n[1], n[2]};
        return true;
    }
    static nlohmann::json Write(const Vector3& v, const FieldContext&) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Quaternion> : CodecTraits<FieldType::Quaternion> {
    static bool Read(const nlohmann::json& j, Quaternion& v, FieldContext& cx) {
        return field_detail::ReadQuaternion(j, v, cx);
    }
    // Writing the four components and not angles lets ReadQuaternion take them back without any
    // angle conversion. The order must stay x, y, z, w, as that reader expects.
    static nlohmann::json Write(const Quaternion& q, const FieldContext&) { return {q.x, q.y, q.z, q.w}; }
};

template <>
struct FieldCodec<Color> : CodecTraits<FieldType::Color> {
    static bool Read(const nlohmann::json& j, Color& v, FieldContext& cx) { return field_detail::ReadColor(j, v, cx); }
    // Alpha is written even when it is 1, and the numbers keep values that two hex digits could
    // not hold exactly.
    static nlohmann::json Write(const Color& c, const FieldContext&) { return {c.r, c.g, c.b, c.a}; }
};

// Enums are written by name; their names are given where the field is registered.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : CodecTraits<FieldType::Enum> {
    // A name's position in the list is taken as the enum's numeric value, so the names must be
    // listed in value order, starting at 0 without gaps. With the names Off and On, both "On" and
    // 1 read as value 1, while 2 is refused with "expected one of Off, On (or its index), got 2".
    // If a name is listed twice, the first position wins.
    static bool Read(const nlohmann::json& j, E& v, FieldContext& cx) {
        const auto* names = cx.enumNames;
        // Without names there is nothing to check an index against either, so even a number is
        // refused.
        if (!names) {
            cx.error = "the kind gives no names for this field";
            return false;
        }
        if (j.is_string()) {
            for (size_t i = 0; i < names->size(); ++i)
                if ((*names)[i] == j.get<std::string>()) {
                    v = static_cast<E>(i);
                    return true;
                }
        } else if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() < int64_t(names->size())) {
            v = static_cast<E>(j.get<int64_t>());
            return true;
        }
        std::string expected = "one of";
        // The address test finds the first name, which follows "one of" after a space; the later
        // ones get a comma.
        for (const auto& n : *names) expected += (&n == &names->front() ? " " : ", ") + n;
        expected += " (or its index)";
        return field_detail::Fail(cx, expected.c_str(), j);
    }
    // Falls back to the plain number when there are no names or the value lies beyond them, so
    // writing never fails.
    static nlohmann::json Write(E v, const FieldContext& cx) {
        const auto i = static_cast<size_t>(v);
        if (cx.enumNames && i < cx.enumNames->size()) return (*cx.enumNames)[i];
        return i;
    }
};

template <>
struct FieldCodec<Ref<GameObject>> : CodecTraits<FieldType::ObjectRef> {
    static bool Read(const nlohmann::json& j, Ref<GameObject>& v, FieldContext& cx) {
        bool none = false;
        GameObject* o = field_detail::ReadPath(j, none, cx);
        // Only a null that was asked for clears the reference; a path that leads nowhere keeps the
        // old one.
        if (!o && !none) return false;
        v = o;
        return true;
    }
    static nlohmann::json Write(const Ref<GameObject>& v, const FieldContext&) {
        return field_detail::WritePath(v.get());
    }
};

// A component is named by the path of its object; the first of its class there is taken.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> : CodecTraits<FieldType::ComponentRef> {
    // Lets code that knows only the field's tags learn which component class the reference wants.
    static std::type_index Referenced() { return typeid(T); }
    static bool Read(const nlohmann::json& j, Ref<T>& v, FieldContext& cx) {
        bool none = false;
        GameObject* o = field_detail::ReadPath(j, none, cx);
        // Tested before `o`, since `o` is null in this case as well and would look like a refusal.
        if (none) {
            v = nullptr;
            return true;
        }
        if (!o) return false;
        T* c = o->GetComponent<T>();
        // The object was found but lacks the component, so the message names the class to tell
        // this apart from a wrong path.
        if (!c) {
            cx.error = "the object at " + DescribeJson(j) + " has no " + KindNameOf(typeid(T));
            return false;
        }
        v = c;
        return true;
    }
    // Only the owner's path is written; the class is known from the field's type. If the object
    // holds several components of that class, reading back gives the first. The test on `v` guards
    // the call to gameObject().
    static nlohmann::json Write(const Ref<T>& v, const FieldContext&) {
        return field_detail::WritePath(v ? &v->gameObject() : nullptr);
    }
};

template <>
struct FieldCodec<const PrefabBase*> : CodecTraits<FieldType::Prefab> {
    static bool Read(const nlohmann::json& j, const PrefabBase*& v, FieldContext& cx) {
        bool none = false;
        const PrefabBase* p = field_detail::ReadTemplate(j, none, cx);
        if (!p && !none) return false;
        v = p;
        return true;
    }
    // Both branches are made json explicitly because the conditional needs one common type; the
    // empty json is null, which Read takes as no template.
    static nlohmann::json Write(const PrefabBase* v, const FieldContext&) {
        return v ? nlohmann::json(v->name()) : nlohmann::json();
    }
};

// A template whose main component is a T.
template <class T>
struct FieldCodec<const Prefab<T>*> : CodecTraits<FieldType::Prefab> {
    static std::type_index Referenced() { return typeid(T); }
    static bool Read(const nlohmann::json& j, const Prefab<T>*& v, FieldContext& cx) {
        bool none = false;
        const PrefabBase* p = field_detail::ReadTemplate(j, none, cx);
        if (none) {
            v = nullptr;
            return true;
        }
        if (!p) return false;
        // The lookup by name finds templates of every kind, so the type is checked here. A
        // mismatch is refused with the field unchanged.
        const auto* typed = dynamic_cast<const Prefab<T>*>(p);
        if (!typed) {
            cx.error = "the template " + p->name() + " does not make a " + KindNameOf(typeid(T));
            return false;
        }
        v = typed;
        return true;
    }
    static nlohmann::json Write(const Prefab<T>* v, const FieldContext&) {
        return v ? nlohmann::json(v->name()) : nlohmann::json();
    }
};

// The part common to vectors and fixed arrays. `element` looks one level down, so a list of lists
// has List as its element, while Referenced passes through all levels to the innermost type.
template <class X>
struct ListCodec {
    static constexpr FieldType type = FieldType::List;
    static constexpr FieldType element = FieldCodec<X>::type;
    static std::type_index Referenced() { return FieldCodec<X>::Referenced(); }
    // `items` must already have j.size() elements, as they are filled by index. Reading stops at
    // the first bad item.
    template <class Items>
    static bool ReadItems(const nlohmann::json& j, Items& items, FieldContext& cx) {
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<X>::Read(j[i], items[i], cx)) {
                // The position goes in front of the item's own reason: [1, "a"] for a list of ints
                // gives: item 1: expected a whole number, got "a". Nested lists add one prefix per
                // level.
                cx.error = "item " + std::to_string(i) + ": " + cx.error;
                return false;
            }
        return true;
    }
    template <class Items>
    static nlohmann::json WriteItems(const Items& items, const FieldContext& cx) {
        nlohmann::json out = nlohmann::json::array();
        // Every item gets the same context, so the enum names given for a list field apply to each
        // of its elements.
        for (const X& item : items) out.push_back(FieldCodec<X>::Write(item, cx));
        return out;
    }
};

template <class X>
struct FieldCodec<std::vector<X>> : ListCodec<X> {
    static bool Read(const nlohmann::json& j, std::vector<X>& v, FieldContext& cx) {
        if (!j.is_array()) return field_detail::Fail(cx, "a list", j);
        // The new list replaces the old one only after every item has been read, so one bad item
        // leaves the field as it was. An empty JSON array is valid and empties the vector.
        std::vector<X> items(j.size());
        if (!ListCodec<X>::ReadItems(j, items, cx)) return false;
        v = std::move(items);
        return true;
    }
    static nlohmann::json Write(const std::vector<X>& v, const FieldContext& cx) { return ListCodec<X>::WriteItems(v, cx); }
};

template <class X, size_t N>
struct FieldCodec<std::array<X, N>> : ListCodec<X> {
    static bool Read(const nlohmann::json& j, std::array<X, N>& v, FieldContext& cx) {
        // A fixed array is neither padded nor cut: an array of 3 refuses both two and four items.
        if (!j.is_array() || j.size() != N) {
            const std::string expected = "a list of " + std::to_string(N);
            return field_detail::Fail(cx, expected.c_str(), j);
        }
        std::array<X, N> items{};
        if (!ListCodec<X>::ReadItems(j, items, cx)) return false;
        v = std::move(items);
        return true;
    }
    static nlohmann::json Write(const std::array<X, N>& v, const FieldContext& cx) {
        return ListCodec<X>::WriteItems(v, cx);
    }
};

}  // namespace eng
