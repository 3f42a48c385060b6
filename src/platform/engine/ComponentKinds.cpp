/*
 * Keeps the table of component kinds and uses it to turn JSON into components and back.
 * Registration fills a kind through Emplace; after that a kind is found by name when creating and
 * by the component's exact class when reading or writing fields. Create adds the component first
 * and then hands its fields to SetFields, which collects refusals instead of stopping at the
 * first. Write and Describe go the other way, from live components and from the table itself to
 * JSON.
 */
#include "platform/engine/ComponentKinds.h"

#include "platform/engine/Log.h"

namespace eng {

namespace {

// The vector owns the kinds and both maps point into it. Each kind has its own allocation, so
// those pointers stay good when the vector grows. Kinds are replaced in place and not removed.
struct Registry {
    std::vector<std::unique_ptr<ComponentKind>> kinds;
    // The transparent comparison lets a string_view be looked up without building a string, and
    // the sorted keys give All() its order by name.
    std::map<std::string, ComponentKind*, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentKind*> byType;
};

Registry& Kinds() {
    // Built on first use, so it exists by the time the first kind is registered, whenever that
    // happens.
    static Registry registry;
    return registry;
}

const char* ArgumentTypeName(ArgumentType type) {
    switch (type) {
        case ArgumentType::None: return "none";
        case ArgumentType::Bool: return "bool";
        case ArgumentType::Int: return "int32";
        case ArgumentType::Float: return "float";
        case ArgumentType::String: return "string";
    }
    return "?";
}

// Logs the line and returns the same text, so what the caller collects matches the log word for
// word.
std::string Refused(const Component& c, const std::string& kind, const std::string& what) {
    const std::string line = "component kinds: " + kind + " on " + ObjectPath::Of(c.gameObject()) + ": " + what;
    Log(line);
    return line;
}

}  // namespace

// Falls back to a general phrase for an unregistered class, so callers can put the result straight
// into a message.
std::string KindNameOf(std::type_index type) {
    const ComponentKind* k = ComponentKinds::FindByType(type);
    return k ? k->name() : std::string("component of that class");
}

const FieldInfo* ComponentKind::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* ComponentKind::FindOperation(std::string_view name) const {
    for (const OperationInfo& op : operations_)
        if (op.name == name) return &op;
    return nullptr;
}

// Finds or makes the entry for a name, then overwrites everything in it. A name already taken
// keeps its ComponentKind object, so pointers to the kind stay valid while its class, functions,
// fields and operations change.
ComponentKind& ComponentKinds::Emplace(std::string_view name, std::type_index type,
                                       std::function<Component&(GameObject&)> add,
                                       std::function<Component*(const GameObject&)> find) {
    Registry& r = Kinds();
    ComponentKind* kind = nullptr;
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        kind = it->second;
        if (kind->type_ != type)
            Log("component kinds: " + std::string(name) + " is registered again for another class; the new one replaces it");
        // The old class must stop leading here, or FindByType would return a kind whose casts are
        // for another class. When the class is unchanged, the entry is put back below.
        r.byType.erase(kind->type_);
    } else {
        kind = r.kinds.emplace_back(std::make_unique<ComponentKind>()).get();
        r.byName.emplace(std::string(name), kind);
    }
    kind->name_ = std::string(name);
    kind->type_ = type;
    kind->add_ = std::move(add);
    kind->find_ = std::move(find);
    // The builder only appends, so without clearing, registering a name again would leave the old
    // fields and operations ahead of the new ones.
    kind->fields_.clear();
    kind->operations_.clear();
    r.byType[type] = kind;
    return *kind;
}

const ComponentKind* ComponentKinds::Find(std::string_view name) {
    const Registry& r = Kinds();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const ComponentKind* ComponentKinds::FindByType(std::type_index type) {
    const Registry& r = Kinds();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// typeid on the reference gives the object's real class. The match is exact: an unregistered class
// derived from a registered one has no kind.
const ComponentKind* ComponentKinds::KindOf(const Component& component) { return FindByType(typeid(component)); }

std::vector<const ComponentKind*> ComponentKinds::All() {
    std::vector<const ComponentKind*> out;
    for (const auto& [name, kind] : Kinds().byName) out.push_back(kind);
    return out;
}

KindResult ComponentKinds::Create(GameObject& object, std::string_view kind, const nlohmann::json& fields) {
    KindResult result;
    const ComponentKind* k = Find(kind);
    if (!k) {
        const std::string line = "component kinds: no kind named " + std::string(kind) + " for " +
                                 ObjectPath::Of(object) + "; nothing was added";
        Log(line);
        result.errors.push_back(line);
        return result;
    }
    // The component stays on the object even if fields are refused. The result then has both a
    // component and errors, and ok() is false.
    result.component = &k->AddTo(object);
    result.errors = SetFields(*result.component, fields);
    return result;
}

KindResult ComponentKinds::Create(GameObject& object, const nlohmann::json& kindAndFields) {
    // The order of the tests matters: the key is only read once it is known to exist, because
    // indexing a const JSON object with a missing key is not allowed.
    if (!kindAndFields.is_object() || !kindAndFields.contains("kind") || !kindAndFields["kind"].is_string()) {
        KindResult result;
        const std::string line = "component kinds: a component for " + ObjectPath::Of(object) +
                                 " needs {\"kind\": name, \"fields\": {...}}, got " + DescribeJson(kindAndFields) +
                                 "; nothing was added";
        Log(line);
        result.errors.push_back(line);
        return result;
    }
    // Leaving out "fields" is fine: an empty object is used and the component keeps its defaults.
    return Create(object, kindAndFields["kind"].get<std::string>(), kindAndFields.value("fields", nlohmann::json::object()));
}

// Goes through the registered fields first, not the JSON keys, so values are set in registration
// order however the data is sorted; "enabled" is registered first and so is set first. A second
// pass reports keys that match no field. With {"targetSpeed": 20, "colour": 1} on a kind that has
// only the first, 20 is set and "colour" gives one error.
std::vector<std::string> ComponentKinds::SetFields(Component& component, const nlohmann::json& fields) {
    std::vector<std::string> errors;
    const ComponentKind* k = KindOf(component);
    if (!k) {
        errors.push_back(Refused(component, "an unregistered class", "its fields cannot be set from data"));
        return errors;
    }
    if (!fields.is_object()) {
        errors.push_back(Refused(component, k->name(), "fields must be an object, got " + DescribeJson(fields)));
        return errors;
    }
    for (const FieldInfo& f : k->fields()) {
        auto it = fields.find(f.name);
        // A field missing from the data is not an error and is left as it is.
        if (it == fields.end()) continue;
        FieldContext cx;
        cx.self = &component.gameObject();
        cx.enumNames = &f.enumNames;
        if (!f.read(component, *it, cx))
            errors.push_back(Refused(component, k->name(), "field " + f.name + " (" + FieldTypeName(f.type) +
                                                               "): " + cx.error + "; it keeps its value"));
    }
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!k->FindField(it.key()))
            errors.push_back(Refused(component, k->name(), "no field named " + it.key() + "; it is ignored"));
    return errors;
}

nlohmann::json ComponentKinds::WriteFields(const Component& component) {
    const ComponentKind* k = KindOf(component);
    // Null, not an empty object, marks an unregistered class, so callers can tell it from a kind
    // without values.
    if (!k) return nullptr;
    nlohmann::json out = nlohmann::json::object();
    for (const FieldInfo& f : k->fields()) {
        FieldContext cx;
        cx.self = &component.gameObject();
        cx.enumNames = &f.enumNames;
        out[f.name] = f.write(component, cx);
    }
    return out;
}

nlohmann::json ComponentKinds::Write(const Component& component) {
    const ComponentKind* k = KindOf(component);
    if (!k) return nullptr;
    return {{"kind", k->name()}, {"fields", WriteFields(component)}};
}

nlohmann::json ComponentKinds::Describe() {
    nlohmann::json out = nlohmann::json::object();
    for (const ComponentKind* kind : All()) {
        nlohmann::json fields = nlohmann::json::array();
        for (const FieldInfo& f : kind->fields()) {
            nlohmann::json field = {{"name", f.name}, {"type", FieldTypeName(f.type)}, {"default", f.defaultValue}};
            // For other types the element only repeats the type, so it is written for lists alone.
            if (f.type == FieldType::List) field["element"] = FieldTypeName(f.element);
            if (!f.enumNames.empty()) field["values"] = f.enumNames;
            // Looked up when describing, so the order in which kinds were registered does not
            // matter. A field that refers to nothing holds typeid(void), which is no kind's class,
            // and gets no "refers".
            if (const ComponentKind* target = FindByType(f.referenced)) field["refers"] = target->name();
            fields.push_back(std::move(field));
        }
        nlohmann::json operations = nlohmann::json::array();
        for (const OperationInfo& op : kind->operations())
            operations.push_back({{"name", op.name}, {"argument", ArgumentTypeName(op.argument)}});
        out[kind->name()] = {{"fields", std::move(fields)}, {"operations", std::move(operations)}};
    }
    return out;
}

}  // namespace eng
