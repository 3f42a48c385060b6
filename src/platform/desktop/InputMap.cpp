/*
 * Holds the table of driving actions, built in by Defaults and then overlaid from JSON. LoadFile
 * checks the file and reads a bounded amount of it, then hands the text to LoadText, which checks
 * size and nesting, parses, and replaces the key and pad lists of the actions it finds by name.
 * Each check that refuses the whole document comes before the first change, so a refused file
 * leaves the table as it was. False can also mean that some entries were skipped and the others
 * applied.
 */
#include "platform/desktop/InputMap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/engine/KeyNames.h"
#include "platform/engine/Log.h"

namespace eng {

namespace {

InputAction Action(const char* name, KeyCode game, std::vector<KeyCode> keys, std::vector<std::string> pad) {
    return InputAction{name, game, std::move(keys), std::move(pad)};
}

}  // namespace

std::string_view InputMap::KeyName(KeyCode key) { return eng::KeyName(key); }

KeyCode InputMap::KeyFromName(std::string_view name) { return eng::KeyFromName(name); }

// The names here are the only ones a file can rebind; LoadText adds no actions. A key bound here
// no longer stands for itself: T feeds Alpha1 and not T, and UpArrow feeds W. To keep a key's own
// meaning, list it in its action's keys, as W is for throttle.
InputMap InputMap::Defaults() {
    using K = KeyCode;
    InputMap m;
    m.actions_ = {
        Action("throttle", K::W, {K::W, K::UpArrow}, {"righttrigger"}),
        Action("brake", K::S, {K::S, K::DownArrow}, {"lefttrigger"}),
        Action("steerLeft", K::A, {K::A, K::LeftArrow}, {"leftx-", "dpleft"}),
        Action("steerRight", K::D, {K::D, K::RightArrow}, {"leftx+", "dpright"}),
        Action("horn", K::H, {K::H, K::Space}, {"a"}),
        Action("telolet1", K::Alpha1, {K::Alpha1, K::T}, {"x"}),
        Action("telolet2", K::Alpha2, {K::Alpha2, K::Y}, {"y"}),
        Action("door", K::F, {K::F}, {"b"}),
        Action("lights", K::L, {K::L}, {"rightstick"}),
        Action("indicatorLeft", K::Q, {K::Q}, {"leftshoulder"}),
        Action("indicatorRight", K::E, {K::E}, {"rightshoulder"}),
        Action("hazards", K::Z, {K::Z}, {"dpdown"}),
        Action("wipers", K::V, {K::V}, {"dpup"}),
        Action("strobe", K::O, {K::O}, {"leftstick"}),
        Action("airBrake", K::B, {K::B}, {"righty+"}),
        Action("spok", K::N, {K::N}, {"righty-"}),
        Action("mirror", K::M, {K::M}, {"rightx-"}),
        Action("trafficDebug", K::F4, {K::F4}, {"misc1"}),
        Action("language", K::F2, {K::F2}, {"guide"}),
        Action("cameraView", K::C, {K::C}, {"back"}),
        Action("pause", K::Escape, {K::Escape, K::P}, {"start"}),
    };
    return m;
}

// Matches the exact name, case included. The pointer stays valid across a later load, which
// changes lists inside the actions but does not add or move actions.
const InputAction* InputMap::Find(std::string_view action) const {
    for (const auto& a : actions_)
        if (a.name == action) return &a;
    return nullptr;
}

namespace {

// The shipped file is about a kilobyte; a player's edit will not reach this.
constexpr size_t kMaxFileBytes = 64 * 1024;
// Objects and arrays in a controls file go three levels deep; sixteen leaves room
// for a player's own layout and keeps the parse and the log lines shallow.
constexpr int kMaxNesting = 16;
// How many wrong names one log line quotes, and how much of each.
constexpr size_t kNamesQuoted = 3;
constexpr size_t kQuotedChars = 40;

// A short, printable stand-in for a name or value from the file, for a log line.
std::string Quoted(std::string_view text) {
    std::string out;
    // Control characters become '?', so a line break inside a name cannot split the log line.
    for (char c : text.substr(0, kQuotedChars)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > kQuotedChars) out += "...";
    return out;
}

// Never dumps a whole value: a deeply nested one would recurse without end.
std::string Describe(const nlohmann::json& v) {
    // Only strings and integers show their value; an array appears as (array) and 1.5 as (number).
    if (v.is_string()) return "\"" + Quoted(v.get_ref<const std::string&>()) + "\"";
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    return std::string("(") + v.type_name() + ")";
}

// "a, b, c and 5 more" from the first names of a list.
std::string Summary(const std::vector<std::string>& names, size_t total) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    if (total > names.size()) out += " and " + std::to_string(total - names.size()) + " more";
    return out;
}

// Collects wrong entries of one kind and logs them as one line.
struct WrongEntries {
    std::vector<std::string> quoted;
    size_t count = 0;
    void Add(std::string description) {
        // Keeps the first three descriptions and counts the rest, so a file full of mistakes still
        // gives a short line.
        if (quoted.size() < kNamesQuoted) quoted.push_back(std::move(description));
        ++count;
    }
    // Logs nothing for a count of zero, so callers need no check. One wrong action gives "unknown
    // action x (ignored)"; five give "5 unknown actions (ignored): a, b, c and 2 more".
    void Log(const std::string& prefix, const char* one, const char* many) const {
        if (count == 0) return;
        if (count == 1)
            eng::Log(prefix + one + " " + quoted.front() + " (ignored)");
        else
            eng::Log(prefix + std::to_string(count) + " " + many + " (ignored): " + Summary(quoted, count));
    }
};

// The deepest nesting of objects and arrays, counted without building them;
// stops counting past `limit`.
int NestingDepth(std::string_view json, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : json) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            // One past the limit is all the caller needs to refuse the text.
            if (deepest > limit) return deepest;
        } else if (c == '}' || c == ']') --depth;
    }
    return deepest;
}

}  // namespace

bool InputMap::LoadFile(const std::string& path) {
    const std::string fallback = "; using the default controls";
    // Non-blocking, so a FIFO in the file's place cannot hang the start; it is
    // refused below as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since building the message could change errno.
        const int error = errno;
        if (error == ENOENT)
            Log("controls file not found: " + path + fallback);
        else
            Log("controls file " + path + " cannot be opened (" + std::strerror(error) + ")" + fallback);
        return false;
    }
    // Closes the descriptor on every return below.
    struct FileCloser {
        int fd;
        ~FileCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor and not the path, so the file checked is the file read even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log("controls file " + path + " is not a regular file" + fallback);
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes) {
        Log("controls file " + path + " is too large (" + std::to_string(info.st_size) + " bytes, at most " +
            std::to_string(kMaxFileBytes) + ")" + fallback);
        return false;
    }
    // Read one byte past the cap, in case the file grew since fstat.
    std::string text(kMaxFileBytes + 1, '\0');
    size_t got = 0;
    // A read may return fewer bytes than asked, so it repeats until the end of the file or a full
    // buffer; one interrupted by a signal is tried again.
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log("controls file " + path + " cannot be read (" + std::strerror(errno) + ")" + fallback);
            return false;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    // The buffer holds 65537 bytes. A file of 65536 is accepted; filling the last byte shows there
    // is too much.
    if (got > kMaxFileBytes) {
        Log("controls file " + path + " is too large (over " + std::to_string(kMaxFileBytes) + " bytes)" + fallback);
        return false;
    }
    text.resize(got);
    return LoadText(text, path);
}

bool InputMap::LoadText(std::string_view json, const std::string& source) {
    const std::string fallback = "; using the default controls";
    // Checked here too, because text can come in without passing through LoadFile.
    if (json.size() > kMaxFileBytes) {
        Log("controls file " + source + " is too large (" + std::to_string(json.size()) + " bytes, at most " +
            std::to_string(kMaxFileBytes) + ")" + fallback);
        return false;
    }
    // Must come before the parse, so that a deeply nested text is refused before a tree is built
    // from it.
    if (NestingDepth(json, kMaxNesting) > kMaxNesting) {
        Log("controls file " + source + " is nested more than " + std::to_string(kMaxNesting) + " levels deep" +
            fallback);
        return false;
    }
    // The false turns exceptions off; a syntax error gives a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // The order matters: looking up a missing key in a const object is undefined, so contains
    // comes before each lookup.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("actions") || !doc["actions"].is_object()) {
        Log("controls file " + source + " is damaged" + fallback);
        return false;
    }
    const std::string prefix = "controls file " + source + ": ";
    bool clean = true;
    WrongEntries unknownActions;
    for (const auto& [name, entry] : doc["actions"].items()) {
        InputAction* action = nullptr;
        for (auto& a : actions_)
            if (a.name == name) action = &a;
        if (!action) {
            unknownActions.Add(Quoted(name));
            clean = false;
            continue;
        }
        if (!entry.is_object()) {
            // The name needs no Quoted here, as it equals one of the table's own names.
            Log(prefix + "action " + name + " is not an object");
            clean = false;
            continue;
        }
        if (entry.contains("keys") && entry["keys"].is_array()) {
            std::vector<KeyCode> keys;
            WrongEntries unknownKeys;
            for (const auto& k : entry["keys"]) {
                // An entry that is not a string is treated as an unknown key.
                const KeyCode code = k.is_string() ? KeyFromName(k.get<std::string>()) : KeyCode::None;
                if (code == KeyCode::None) {
                    unknownKeys.Add(Describe(k));
                    clean = false;
                    continue;
                }
                keys.push_back(code);
            }
            unknownKeys.Log(prefix + "action " + name + " has ", "an unknown key", "unknown keys");
            // The file's list replaces the old one whole, so a default key it does not repeat is
            // no longer bound to this action. An entry without a "keys" array leaves the old list
            // alone.
            action->keys = std::move(keys);
        }
        if (entry.contains("pad") && entry["pad"].is_array()) {
            std::vector<std::string> pad;
            for (const auto& p : entry["pad"])
                if (p.is_string()) pad.push_back(p.get<std::string>());
            // Pad names are not compared with SDL's; one that no control reports simply never
            // matches.
            action->pad = std::move(pad);
        }
    }
    unknownActions.Log(prefix, "unknown action", "unknown actions");
    return clean;
}

}  // namespace eng
