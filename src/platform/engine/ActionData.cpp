/*
 * Turns a JSON action into a callable and back into JSON. Bind checks the shape, resolves the
 * target path, finds the component that carries the operation, converts the argument to the type
 * it takes, and returns a closure over all of that. Each step that fails sets the error and
 * returns an empty function. The entry is filled along the way with the texts as given, which is
 * what Write puts out again.
 */
#include "platform/engine/ActionData.h"

#include "platform/engine/ComponentKinds.h"

namespace eng::ActionData {

namespace {

constexpr std::string_view kObjectOperation = "SetActive";
constexpr std::string_view kObjectKind = "GameObject";

const char* ArgumentName(ArgumentType type) {
    switch (type) {
        case ArgumentType::None: return "no argument";
        case ArgumentType::Bool: return "true or false";
        case ArgumentType::Int: return "a whole number";
        case ArgumentType::Float: return "a number";
        case ArgumentType::String: return "a string";
    }
    return "?";
}

// Accepts a value only if its JSON type fits the wanted one. A missing argument and an explicit
// null count alike as none, which fits only an operation that takes none; an argument given to
// such an operation is refused.
bool ConvertArgument(const nlohmann::json* given, ArgumentType wanted, ActionArgument& out) {
    if (!given || given->is_null()) {
        out = std::monostate{};
        return wanted == ArgumentType::None;
    }
    switch (wanted) {
        case ArgumentType::None: return false;
        case ArgumentType::Bool:
            if (!given->is_boolean()) return false;
            out = given->get<bool>();
            return true;
        case ArgumentType::Int: {
            int32_t v = 0;
            FieldContext cx;
            // The codec's own error text is dropped, since Bind words the message for every type.
            if (!FieldCodec<int32_t>::Read(*given, v, cx)) return false;
            out = v;
            return true;
        }
        case ArgumentType::Float:
            // Whole numbers pass too, so 2 becomes 2.0.
            if (!given->is_number()) return false;
            out = given->get<float>();
            return true;
        case ArgumentType::String:
            if (!given->is_string()) return false;
            out = given->get<std::string>();
            return true;
    }
    return false;
}

// The component of `target` that carries `operation`, "Kind.Operation" or plain.
Component* FindCarrier(GameObject& target, std::string_view operation, const OperationInfo*& op, std::string& error) {
    // Splits at the last dot: "BusElementAssistant.ToggleDoorButton" gives that kind and
    // "ToggleDoorButton". A named kind is the only one tried, so there is no fallback to other
    // components.
    if (const size_t dot = operation.rfind('.'); dot != std::string_view::npos) {
        const std::string_view kindName = operation.substr(0, dot);
        const std::string_view opName = operation.substr(dot + 1);
        const ComponentKind* kind = ComponentKinds::Find(kindName);
        if (!kind) {
            error = "no component kind named " + std::string(kindName);
            return nullptr;
        }
        op = kind->FindOperation(opName);
        if (!op) {
            error = kind->name() + " has no operation named " + std::string(opName);
            return nullptr;
        }
        Component* c = kind->FindOn(target);
        if (!c) error = "the object " + ObjectPath::Of(target) + " has no " + kind->name();
        return c;
    }
    // A plain name goes to the first component, in the target's own order, whose exact kind has
    // the operation. The assignment inside the test leaves op set for the caller whenever a
    // component is returned.
    for (const auto& owned : target.components()) {
        const ComponentKind* kind = ComponentKinds::KindOf(*owned);
        if (kind && (op = kind->FindOperation(operation))) return owned.get();
    }
    // Classes derived from a registered kind carry its operations too.
    for (const ComponentKind* kind : ComponentKinds::All())
        if (Component* c = kind->FindOn(target); c && (op = kind->FindOperation(operation))) return c;
    error = "no component of " + ObjectPath::Of(target) + " has an operation named " + std::string(operation);
    return nullptr;
}

}  // namespace

// On failure the entry may be left partly filled, so use it only when a function comes back.
std::function<void()> Bind(const nlohmann::json& json, GameObject* from, ActionEntry& entry, std::string& error) {
    if (!json.is_object() || !json.contains("target") || !json["target"].is_string() || !json.contains("operation") ||
        !json["operation"].is_string()) {
        error = "expected {\"target\": path, \"operation\": name, \"argument\": optional}, got " + DescribeJson(json);
        return nullptr;
    }
    entry.target = json["target"].get<std::string>();
    entry.operation = json["operation"].get<std::string>();
    // Points into the caller's JSON and is used only during this call; the closures hold converted
    // copies.
    const nlohmann::json* argument = json.contains("argument") ? &json["argument"] : nullptr;
    GameObject* target = ObjectPath::Resolve(entry.target, from);
    if (!target) {
        error = "no object at \"" + entry.target + "\"";
        return nullptr;
    }

    const std::string_view opName = entry.operation;
    // Tested before any component, so a plain "SetActive" always means the object itself. A
    // component's operation of that name is reached only with its kind in front.
    if (opName == kObjectOperation || opName == std::string(kObjectKind) + "." + std::string(kObjectOperation)) {
        // Success here means the entry holds a bool, which the std::get below relies on; a missing
        // argument has already failed.
        if (!ConvertArgument(argument, ArgumentType::Bool, entry.argument)) {
            error = entry.operation + " takes true or false, got " + (argument ? DescribeJson(*argument) : "none");
            return nullptr;
        }
        // Captures a Ref rather than the raw pointer, so the call can test whether the object is
        // still there each time it runs.
        return [object = Ref<GameObject>(target), on = std::get<bool>(entry.argument)] {
            if (object) object->SetActive(on);
        };
    }

    const OperationInfo* op = nullptr;
    Component* carrier = FindCarrier(*target, opName, op, error);
    if (!carrier) return nullptr;
    if (!ConvertArgument(argument, op->argument, entry.argument)) {
        error = entry.operation + " takes " + ArgumentName(op->argument) + ", got " +
                (argument && !argument->is_null() ? DescribeJson(*argument) : "none");
        return nullptr;
    }
    // The function and the argument are copied in, so the entry can be moved into the list
    // afterwards without affecting the call.
    return [component = Ref<Component>(carrier), call = op->call, arg = entry.argument] {
        if (Component* c = component.get()) call(*c, arg);
    };
}

nlohmann::json Write(const ActionEntry& entry) {
    nlohmann::json out = {{"target", entry.target}, {"operation", entry.operation}};
    // An entry without an argument gets no "argument" key, so reading it back gives none again.
    // One holding true is written with "argument": true.
    std::visit(
        [&out](const auto& value) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) out["argument"] = value;
        },
        entry.argument);
    return out;
}

}  // namespace eng::ActionData
