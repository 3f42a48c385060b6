/*
 * Stores named shader parameters in small tables of key and value pairs, one table per value type.
 * The setters and getters first divert the two built-in names to the public members, and send
 * other names through the shared lookup helpers. Reading never adds an entry; a missing one gives
 * a default.
 */
#include "platform/render/Material.h"

namespace eng {

namespace {

constexpr std::string_view kMainTex = "_MainTex";
constexpr std::string_view kColor = "_Color";

// Linear search. The result points into the vector, so adding an entry to that table may leave it
// dangling. It is const when the table is.
template <class V>
auto* Find(V& table, std::string_view key) {
    for (auto& entry : table)
        if (entry.first == key) return &entry.second;
    // The cast gives both returns one type, as a deduced return type requires. The front() inside
    // decltype is not evaluated, so an empty table is fine.
    return static_cast<decltype(&table.front().second)>(nullptr);
}

// Overwrites an existing entry or appends a new one, so a key occurs once and entries stay in the
// order they were first set.
template <class V, class T>
void Put(V& table, std::string_view key, T value) {
    if (auto* slot = Find(table, key)) {
        *slot = std::move(value);
        return;
    }
    table.emplace_back(std::string(key), std::move(value));
}

}  // namespace

std::shared_ptr<Material> Material::Create(std::string name, ShaderKind shader) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->shader = shader;
    return m;
}

// Copies the tables, but textures are shared pointers, so both materials still refer to the same
// Texture objects.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

void Material::SetFloat(std::string_view param, float value) { Put(floats_, param, value); }

float Material::GetFloat(std::string_view param) const {
    const float* v = Find(floats_, param);
    return v ? *v : 0.0f;
}

// Tells a parameter set to 0 from one never set, which GetFloat cannot.
bool Material::HasFloat(std::string_view param) const { return Find(floats_, param) != nullptr; }

void Material::SetColor(std::string_view param, const Color& value) {
    // Kept out of the table, so "_Color" does not show up in colors().
    if (param == kColor)
        color = value;
    else
        Put(colors_, param, value);
}

Color Material::GetColor(std::string_view param) const {
    if (param == kColor) return color;
    const Color* c = Find(colors_, param);
    return c ? *c : Color::White();
}

void Material::SetTexture(std::string_view param, std::shared_ptr<Texture> texture) {
    if (param == kMainTex)
        mainTexture = std::move(texture);
    else
        Put(textures_, param, std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view param) const {
    if (param == kMainTex) return mainTexture;
    const auto* t = Find(textures_, param);
    return t ? *t : nullptr;
}

Material::TexTransform* Material::FindTransform(std::string_view param, bool create) {
    if (auto* t = Find(transforms_, param)) return t;
    if (!create) return nullptr;
    // A new entry starts with offset 0 and scale 1, so setting just one of the two leaves the
    // other neutral.
    transforms_.emplace_back(std::string(param), TexTransform{});
    return &transforms_.back().second;
}

const Material::TexTransform* Material::FindTransform(std::string_view param) const {
    return Find(transforms_, param);
}

void Material::SetTextureOffset(std::string_view param, Vector2 offset) {
    if (param == kMainTex)
        textureOffset = offset;
    else
        FindTransform(param, true)->offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view param) const {
    if (param == kMainTex) return textureOffset;
    const TexTransform* t = FindTransform(param);
    return t ? t->offset : Vector2(0.0f);
}

void Material::SetTextureScale(std::string_view param, Vector2 scale) {
    if (param == kMainTex)
        textureScale = scale;
    else
        FindTransform(param, true)->scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view param) const {
    if (param == kMainTex) return textureScale;
    const TexTransform* t = FindTransform(param);
    return t ? t->scale : Vector2(1.0f);
}

}  // namespace eng
