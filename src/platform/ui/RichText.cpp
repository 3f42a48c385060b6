/*
 * Splits marked-up text into runs of a single style. Parse scans for '<' and lets ReadTag decide
 * whether a known tag starts there; opening tags go on a fixed stack and closing tags remove the
 * innermost entry of their kind. Text is flushed as a run just before each accepted tag, while the
 * old style still holds. Strip joins the same runs, so what counts as markup is decided in one
 * place.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>

namespace eng {

namespace {

struct Named {
    std::string_view name;
    uint32_t rgb;
};
constexpr Named kNames[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},  {"blue", 0x0000ff},     {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000}, {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},  {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},  {"orange", 0xffa500}, {"purple", 0x800080},   {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},  {"yellow", 0xffff00},
};

// The casts to unsigned char are needed because std::tolower is undefined for negative char values
// other than EOF.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Returns -1 for anything but a hex digit, which ParseColor takes as a failed colour.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

enum class Kind : uint8_t { Color, Bold, Italic, Size };

struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0.0f;
};

struct Tag {
    Kind kind;
    bool closing;
    // Holds the whole style, including what the enclosing tags had set. It is meaningful for
    // opening tags only; for closing ones Parse looks at the kind alone.
    Style applied;  // the style after an opening tag
};

// Reads the tag starting at s[0] == '<' into `tag`, returns its length, 0 when it is not a known tag.
size_t ReadTag(std::string_view s, const Style& current, Tag& tag) {
    size_t end = s.find('>');
    if (end == std::string_view::npos) return 0;
    std::string_view body = s.substr(1, end - 1);
    tag.closing = !body.empty() && body.front() == '/';
    if (tag.closing) body.remove_prefix(1);
    std::string_view key = body, value;
    if (size_t eq = body.find('='); eq != std::string_view::npos) {
        key = body.substr(0, eq);
        value = body.substr(eq + 1);
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    tag.applied = current;
    if (EqualsNoCase(key, "color")) {
        tag.kind = Kind::Color;
        // A closing tag carries no value, so "</color=red>" is not a tag and stays visible.
        if (tag.closing) return value.empty() ? end + 1 : 0;
        auto c = RichText::ParseColor(value);
        if (!c) return 0;
        tag.applied.color = *c;
    } else if (EqualsNoCase(key, "b") && value.empty()) {
        tag.kind = Kind::Bold;
        tag.applied.bold = true;
    } else if (EqualsNoCase(key, "i") && value.empty()) {
        tag.kind = Kind::Italic;
        tag.applied.italic = true;
    } else if (EqualsNoCase(key, "size")) {
        tag.kind = Kind::Size;
        if (tag.closing) return value.empty() ? end + 1 : 0;
        float v = 0.0f;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // The number must fill the whole value, so "12px" is refused. Zero is refused too, since a
        // size of 0 in a run means that no size tag applies.
        if (ec != std::errc() || p != value.data() + value.size() || v <= 0.0f) return 0;
        tag.applied.size = v;
    } else {
        return 0;
    }
    return end + 1;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    if (v.empty()) return std::nullopt;
    if (v.front() == '#') {
        v.remove_prefix(1);
        int digits[8] = {};
        if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return std::nullopt;
        for (size_t i = 0; i < v.size(); ++i)
            if ((digits[i] = Hex(v[i])) < 0) return std::nullopt;
        auto ch = [&](size_t i) {
            // A short form repeats each digit: 8 becomes 8 * 17 = 136, the same as 88 in the long
            // form. The long form pairs digits, so 80 gives 8 * 16 + 0 = 128.
            if (v.size() <= 4) return (digits[i] * 17) / 255.0f;
            return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        };
        bool alpha = v.size() == 4 || v.size() == 8;
        return Color{ch(0), ch(1), ch(2), alpha ? ch(3) : 1.0f};
    }
    // Named colours are opaque. For orange, 0xffa500 splits into 255, 165 and 0 before the
    // division by 255.
    for (const Named& n : kNames)
        if (EqualsNoCase(n.name, v))
            return Color{((n.rgb >> 16) & 0xff) / 255.0f, ((n.rgb >> 8) & 0xff) / 255.0f, (n.rgb & 0xff) / 255.0f, 1.0f};
    return std::nullopt;
}

void RichText::Parse(std::string_view source, const Color& baseColor, std::vector<TextRun>& out) {
    out.clear();
    // Open tags; deeper nesting than this is shown as text.
    std::array<Tag, 32> stack{};
    size_t depth = 0;
    Style style;
    style.color = baseColor;
    size_t runStart = 0;
    // Must run before style changes, because it stamps the current style on the text since
    // runStart. Empty ranges are dropped, so adjacent tags leave no empty runs.
    auto flush = [&](size_t end) {
        if (end > runStart) out.push_back({source.substr(runStart, end - runStart), style.color, style.bold, style.italic, style.size});
    };
    for (size_t i = 0; i < source.size();) {
        Tag tag{};
        size_t len = source[i] == '<' ? ReadTag(source.substr(i), style, tag) : 0;
        if (len && tag.closing) {
            // Closes the innermost open tag of its kind; a stray closing tag is shown as text.
            size_t k = depth;
            while (k > 0 && stack[k - 1].kind != tag.kind) --k;
            // With no open tag of this kind, a zero length sends the closing tag down the plain
            // text path below.
            if (k == 0) len = 0;
            else {
                flush(i);
                // Rebuild the style from the tags that stay open.
                for (size_t j = k - 1; j + 1 < depth; ++j) stack[j] = stack[j + 1];
                --depth;
                // The closed tag need not be the last one opened, so an earlier style cannot
                // simply be restored. In "<b><i>x</b>y" the italic tag moves down to slot 0 and y
                // comes out italic but not bold.
                style = Style{};
                style.color = baseColor;
                for (size_t j = 0; j < depth; ++j) {
                    // Only the field of the tag's own kind is taken. In the example above the
                    // italic tag's applied style still has bold set, so copying all of it would
                    // bring bold back.
                    const Tag& t = stack[j];
                    if (t.kind == Kind::Color) style.color = t.applied.color;
                    if (t.kind == Kind::Bold) style.bold = true;
                    if (t.kind == Kind::Italic) style.italic = true;
                    if (t.kind == Kind::Size) style.size = t.applied.size;
                }
            }
        } else if (len && depth < stack.size()) {
            flush(i);
            stack[depth++] = tag;
            style = tag.applied;
        } else {
            len = 0;
        }
        // An accepted tag is skipped whole and the next run starts after it. Otherwise the scan
        // moves one character and runStart stays, so in "<<b>x" the first '<' remains text and the
        // second still opens a tag.
        if (len) {
            i += len;
            runStart = i;
        } else {
            ++i;
        }
    }
    flush(source.size());
}

// The base colour is irrelevant here because only the text of the runs is used. It is copied out,
// so the result does not depend on source staying alive.
std::string RichText::Strip(std::string_view source) {
    std::vector<TextRun> runs;
    Parse(source, Color::White(), runs);
    std::string out;
    for (const TextRun& r : runs) out.append(r.text);
    return out;
}

}  // namespace eng
