#pragma once
// The registry of component kinds, so scenes can be built from data: each
// kind has a name, the fields a map may set (name, type, default) and the
// operations an action list may call by name. Each folder registers its kinds
// in one function (RegisterPhysicsKinds, ...), called once at start-up through
// scenes::RegisterKinds; see the README for why not from static objects.
//
//   ComponentKinds::Register<BrakeZone>("BrakeZone").Field("targetSpeed", &BrakeZone::targetSpeed);
//   ComponentKinds::Register<Light>("Light")
//       .Field("type", &Light::type, {"Directional", "Point", "Spot"})
//       .Field("color", &Light::color);
//   ComponentKinds::Register<Stop>("Stop").Operation("Populate", &Stop::Populate);
//
//   auto made = ComponentKinds::Create(object, "BrakeZone", {{"targetSpeed", 20}});
//   nlohmann::json fields = ComponentKinds::WriteFields(*made.component);
//
// Every kind also has the field "enabled" and the operation "SetEnabled".
// Create and SetFields report each refused name or value as a log line and in
// the result, naming the object, the kind and the field; the fields that were
// fine are set. Fields are set in the order they were registered. Create in a
// scene builder (or on an inactive object) so the fields are in place before
// the component wakes, and make every object before the components that name
// them: paths are looked up when the field is set. Registering a name again
// replaces that kind (field and operation pointers taken before go stale).
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/ActionData.h"
#include "platform/engine/FieldCodec.h"

namespace eng {

struct FieldInfo {
    std::string name;
    FieldType type = FieldType::Bool;
    FieldType element = FieldType::Bool;        // of a list; the type itself otherwise
    std::vector<std::string> enumNames;         // of an enum (or a list of one), by value
    std::type_index referenced = typeid(void);  // the component class a reference or template names
    nlohmann::json defaultValue;                // as a new component has it
    std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<nlohmann::json(const Component&, const FieldContext&)> write;
};

enum class ArgumentType : uint8_t { None, Bool, Int, Float, String };

struct OperationInfo {
    std::string name;
    ArgumentType argument = ArgumentType::None;
    std::function<void(Component&, const ActionArgument&)> call;
};

class ComponentKind {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    // A new component of this kind on `object` (it wakes as AddComponent does).
    Component& AddTo(GameObject& object) const { return add_(object); }
    // The first component of this kind (or a class derived from it) on `object`.
    Component* FindOn(const GameObject& object) const { return find_(object); }

private:
    friend class ComponentKinds;
    template <class T> friend class KindBuilder;

    std::string name_;
    std::type_index type_ = typeid(void);
    std::function<Component&(GameObject&)> add_;
    std::function<Component*(const GameObject&)> find_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

struct KindResult {
    Component* component = nullptr;   // none when the kind is unknown
    std::vector<std::string> errors;  // one line per refused name or value, as logged
    bool ok() const { return component && errors.empty(); }
};

namespace kind_detail {
template <class A> struct Argument;
template <> struct Argument<void> { static constexpr ArgumentType type = ArgumentType::None; };
template <> struct Argument<bool> { static constexpr ArgumentType type = ArgumentType::Bool; using Stored = bool; };
template <> struct Argument<int32_t> { static constexpr ArgumentType type = ArgumentType::Int; using Stored = int32_t; };
template <> struct Argument<float> { static constexpr ArgumentType type = ArgumentType::Float; using Stored = float; };
template <> struct Argument<std::string> {
    static constexpr ArgumentType type = ArgumentType::String;
    using Stored = std::string;
};
template <> struct Argument<std::string_view> : Argument<std::string> {};
template <class A> using Plain = std::remove_cvref_t<A>;
}  // namespace kind_detail

// Adds fields and operations to one kind; returned by ComponentKinds::Register.
template <class T>
class KindBuilder {
public:
    explicit KindBuilder(ComponentKind& kind) : kind_(kind), prototype_(std::make_unique<T>()) {}

    // A public data member (of T or a base of T).
    template <class V, class B>
    KindBuilder& Field(std::string name, V B::*member, std::vector<std::string> enumNames = {}) {
        static_assert(std::is_base_of_v<B, T>, "the member must belong to the kind's class");
        FieldInfo f = Describe<V>(std::move(name), std::move(enumNames));
        f.read = [member](Component& c, const nlohmann::json& j, FieldContext& cx) {
            return FieldCodec<V>::Read(j, static_cast<B&>(static_cast<T&>(c)).*member, cx);
        };
        f.write = [member](const Component& c, const FieldContext& cx) {
            return FieldCodec<V>::Write(static_cast<const B&>(static_cast<const T&>(c)).*member, cx);
        };
        return Add(std::move(f));
    }

    // A value read and set through functions: get(const T&) -> V, set(T&, V).
    template <class V, class Get, class Set>
    KindBuilder& Property(std::string name, Get get, Set set, std::vector<std::string> enumNames = {}) {
        FieldInfo f = Describe<V>(std::move(name), std::move(enumNames));
        f.read = [get, set](Component& c, const nlohmann::json& j, FieldContext& cx) {
            T& t = static_cast<T&>(c);
            V value = get(static_cast<const T&>(t));
            if (!FieldCodec<V>::Read(j, value, cx)) return false;
            set(t, std::move(value));
            return true;
        };
        f.write = [get](const Component& c, const FieldContext& cx) {
            return FieldCodec<V>::Write(get(static_cast<const T&>(c)), cx);
        };
        return Add(std::move(f));
    }

    // A method of T (or a base), with no argument or one bool, int32, float or string.
    template <class B, class... A>
    KindBuilder& Operation(std::string name, void (B::*method)(A...)) {
        static_assert(std::is_base_of_v<B, T>, "the method must belong to the kind's class");
        static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
        return Bind<kind_detail::Plain<A>...>(
            std::move(name), [method](T& t, auto&&... arg) { (static_cast<B&>(t).*method)(arg...); });
    }
    // A static function of the kind's class, called through any of its components.
    template <class... A>
    KindBuilder& Operation(std::string name, void (*function)(A...)) {
        static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
        return Bind<kind_detail::Plain<A>...>(std::move(name), [function](T&, auto&&... arg) { function(arg...); });
    }
    // Anything else: fn(T&) or fn(T&, A) with A one of the argument types.
    template <class... A, class Fn>
    KindBuilder& OperationBy(std::string name, Fn fn) {
        return Bind<A...>(std::move(name), std::move(fn));
    }

private:
    template <class V>
    FieldInfo Describe(std::string name, std::vector<std::string> enumNames) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldCodec<V>::type;
        f.element = FieldCodec<V>::element;
        f.enumNames = std::move(enumNames);
        f.referenced = FieldCodec<V>::Referenced();
        return f;
    }

    KindBuilder& Add(FieldInfo f) {
        FieldContext cx;
        cx.enumNames = &f.enumNames;
        f.defaultValue = f.write(*prototype_, cx);
        kind_.fields_.push_back(std::move(f));
        return *this;
    }

    template <class... A, class Fn>
    KindBuilder& Bind(std::string name, Fn fn) {
        OperationInfo op;
        op.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            op.argument = ArgumentType::None;
            op.call = [fn](Component& c, const ActionArgument&) { fn(static_cast<T&>(c)); };
        } else {
            using Arg = kind_detail::Argument<A...>;
            op.argument = Arg::type;
            op.call = [fn](Component& c, const ActionArgument& a) {
                fn(static_cast<T&>(c), std::get<typename Arg::Stored>(a));
            };
        }
        kind_.operations_.push_back(std::move(op));
        return *this;
    }

    ComponentKind& kind_;
    std::unique_ptr<T> prototype_;  // a bare instance, never attached: the source of the defaults
};

class ComponentKinds {
public:
    // Adds (or, under a name already taken, replaces) a kind.
    template <class T>
    static KindBuilder<T> Register(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "a component kind is a Component");
        ComponentKind& kind = Emplace(
            name, typeid(T), [](GameObject& o) -> Component& { return o.AddComponent<T>(); },
            [](const GameObject& o) -> Component* { return o.GetComponent<T>(); });
        KindBuilder<T> builder(kind);
        builder.template Property<bool>(
            "enabled", [](const T& c) { return c.enabled(); }, [](T& c, bool on) { c.SetEnabled(on); });
        builder.Operation("SetEnabled", &Component::SetEnabled);
        return builder;
    }

    static const ComponentKind* Find(std::string_view name);
    static const ComponentKind* FindByType(std::type_index type);
    // The kind of a component's own class; none when that class is not registered.
    static const ComponentKind* KindOf(const Component& component);
    // Every kind, by name.
    static std::vector<const ComponentKind*> All();

    // Makes a component of `kind` on `object` and sets `fields` (a JSON object).
    static KindResult Create(GameObject& object, std::string_view kind,
                             const nlohmann::json& fields = nlohmann::json::object());
    // The same from {"kind": "...", "fields": {...}}.
    static KindResult Create(GameObject& object, const nlohmann::json& kindAndFields);
    // Sets registered fields of a component from a JSON object.
    static std::vector<std::string> SetFields(Component& component, const nlohmann::json& fields);
    // Every registered field of a component, as SetFields reads them; null for an unregistered class.
    static nlohmann::json WriteFields(const Component& component);
    // {"kind": "...", "fields": {...}}, as Create reads it.
    static nlohmann::json Write(const Component& component);
    // The whole vocabulary, for map authors and tools: per kind its fields (name,
    // type, list element, enum values, default) and operations (name, argument).
    static nlohmann::json Describe();

private:
    static ComponentKind& Emplace(std::string_view name, std::type_index type,
                                  std::function<Component&(GameObject&)> add,
                                  std::function<Component*(const GameObject&)> find);
};

}  // namespace eng
