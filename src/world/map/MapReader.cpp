/*
 * Turns a map's JSON into a CityMap, noting problems under their JSON pointers instead of stopping
 * at the first. ReadJson passes one Reading, which appends to the returned list, through the
 * readers in a fixed order: nodes, then roads, which look nodes up by id, then blocks, then
 * features placed along roads, and junctions last. An entry without an id or with unusable
 * geometry is left out, while a bad optional value such as a width is reported and its entry kept,
 * so the map is fit to use only when the list is empty. PointAlong and DistanceToPoint measure
 * finished roads by their points.
 */
#include "world/map/MapReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "world/map/FeatureKinds.h"

namespace game::map {

namespace {

using nlohmann::json;

constexpr float kJunctionMargin = 1.0f;  // metres of paving beyond the widest road's half width
// 64 shifted left by 20 bits is 67108864 bytes, the 64 MB named in ReadText's message.
constexpr size_t kMaxFileBytes = 64u << 20;
constexpr double kMaxCoordinate = 1e6;       // metres from the world's origin: every city and road between fits
constexpr float kMaxRoadLength = 200000.0f;  // metres; the lanes of longer roads would not fit in memory

// Phrased to follow "got" in Wrong's message. Signed and unsigned integers are separate types in
// the library and both land in the default case.
const char* TypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        case json::value_t::number_float: return "a number";
        default: return "an integer";
    }
}

// Walks the file with its JSON paths, collecting problems.
class Reading {
public:
    // Holds a reference, so the list must outlive the Reading; ReadJson declares the list first
    // for that reason.
    explicit Reading(MapProblems& problems) : problems_(problems) {}

    void Problem(const std::string& path, std::string message) { problems_.push_back({path, std::move(message)}); }

    // Reports every key of `object` not in `allowed`.
    void OnlyKeys(const json& object, const std::string& path, std::initializer_list<const char*> allowed) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
            if (!known) Problem(path + "/" + it.key(), "unknown key \"" + it.key() + "\"");
        }
    }

    // The pointer leads into `object` and lasts only as long as it does. A key that is present
    // with the value null counts as found, so it is reported by the caller's type check as "got
    // null" and not as missing.
    const json* Get(const json& object, const char* key, const std::string& path, bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Problem(path + "/" + key, "missing");
            return nullptr;
        }
        return &*it;
    }

    // A false result means there is no usable value, but not that a problem was noted: an optional
    // key that is absent stays silent. On absence or a wrong type `out` keeps what the caller put
    // there, which is how defaults survive. An empty string is refused only when the key is
    // required.
    bool String(const json& object, const char* key, const std::string& path, std::string& out, bool required) {
        const json* v = Get(object, key, path, required);
        if (!v) return false;
        if (!v->is_string()) return Wrong(path + "/" + key, "a string", *v);
        out = v->get<std::string>();
        if (required && out.empty()) {
            Problem(path + "/" + key, "must not be empty");
            return false;
        }
        return true;
    }

    bool Number(const json& object, const char* key, const std::string& path, float& out, bool required) {
        const json* v = Get(object, key, path, required);
        if (!v) return false;
        return NumberValue(*v, path + "/" + key, out);
    }

    bool NumberValue(const json& v, const std::string& path, float& out) {
        if (!v.is_number()) return Wrong(path, "a number", v);
        // The range is checked on the double, before narrowing. At the limit of 1e6 a float still
        // tells apart steps of 0.0625, so positions that pass keep a resolution of centimetres.
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate) {
            Problem(path, "must be a finite number within a thousand kilometres");
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    bool Integer(const json& object, const char* key, const std::string& path, int64_t& out, bool required) {
        const json* v = Get(object, key, path, required);
        if (!v) return false;
        // A number written as 2.0 is a float to the parser and is refused here. An unsigned value
        // too big for int64_t turns negative in the conversion, so 18446744073709551615 arrives as
        // -1 and fails the callers' lower bounds.
        if (!v->is_number_integer()) return Wrong(path + "/" + key, "an integer", *v);
        out = v->get<int64_t>();
        return true;
    }

    bool Bool(const json& object, const char* key, const std::string& path, bool& out) {
        const json* v = Get(object, key, path, false);
        if (!v) return false;
        if (!v->is_boolean()) return Wrong(path + "/" + key, "true or false", *v);
        out = v->get<bool>();
        return true;
    }

    // [x, y, z]
    bool Vector(const json& v, const std::string& path, eng::Vector3& out) {
        // The components go through a local array, so `out` changes only when all three are good.
        // Reading stops at the first bad one, which alone is reported.
        if (!v.is_array() || v.size() != 3) return Wrong(path, "a list of three numbers", v);
        float c[3];
        for (int i = 0; i < 3; ++i)
            if (!NumberValue(v[i], path + "/" + std::to_string(i), c[i])) return false;
        out = {c[0], c[1], c[2]};
        return true;
    }

    bool List(const json& object, const char* key, const std::string& path, const json*& out, bool required) {
        out = Get(object, key, path, required);
        if (!out) return false;
        if (!out->is_array()) return Wrong(path + "/" + key, "a list", *out);
        return true;
    }

    // Returns false each time, so a caller can report and fail in one statement, or assign the
    // result to its own flag.
    bool Wrong(const std::string& path, const char* wanted, const json& got) {
        Problem(path, std::string("expected ") + wanted + ", got " + TypeName(got));
        return false;
    }

private:
    MapProblems& problems_;
};

// Matches a string against a table of names, case included. An absent key leaves `out` at its
// default without a report, while an unknown name is reported with the whole table listed, so a
// new entry in a table shows up in the message by itself.
template <class Enum, size_t N>
bool EnumByName(Reading& r, const json& object, const char* key, const std::string& path,
                const std::pair<const char*, Enum> (&names)[N], Enum& out) {
    std::string name;
    if (!r.String(object, key, path, name, false)) return false;
    for (const auto& [n, e] : names)
        if (name == n) {
            out = e;
            return true;
        }
    std::string known;
    for (const auto& [n, e] : names) known += std::string(known.empty() ? "" : ", ") + n;
    r.Problem(path + "/" + key, "unknown " + std::string(key) + " \"" + name + "\" (known: " + known + ")");
    return false;
}

constexpr std::pair<const char*, RoadKind> kRoadKinds[] = {
    {"arterial", RoadKind::Arterial}, {"street", RoadKind::Street}, {"alley", RoadKind::Alley}, {"toll", RoadKind::Toll}};
constexpr std::pair<const char*, BlockKind> kBlockKinds[] = {{"dense", BlockKind::Dense}, {"kampung", BlockKind::Kampung},
                                                             {"shops", BlockKind::Shops}, {"park", BlockKind::Park},
                                                             {"water", BlockKind::Water}, {"rail", BlockKind::Rail}};
constexpr std::pair<const char*, MapFeature::Side> kSides[] = {
    {"centre", MapFeature::Side::Centre}, {"left", MapFeature::Side::Left}, {"right", MapFeature::Side::Right}};

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents. At p1
// the tangent is half of p2 - p0, and the next span starts with the same rule, so neighbouring
// spans meet without a kink.
eng::Vector3 CatmullRom(const eng::Vector3& p0, const eng::Vector3& p1, const eng::Vector3& p2, const eng::Vector3& p3,
                        float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// The centre line through the node positions; a smooth road is a
// Catmull-Rom curve through them, sampled about every kCurveStep metres.
void ResolveCentreLine(MapRoad& road, const std::vector<eng::Vector3>& at, bool smooth) {
    road.points.clear();
    road.nodePointIndex.clear();
    for (size_t i = 0; i < at.size(); ++i) {
        // Taken before the push, so it is the index the node's own position gets. A straight road
        // through three nodes records 0, 1, 2; a smooth one with four steps per span records 0, 4,
        // 8.
        road.nodePointIndex.push_back(static_cast<int32_t>(road.points.size()));
        road.points.push_back(at[i]);
        if (!smooth || i + 1 == at.size()) continue;
        // The first and last spans have no neighbour beyond them, so the end node stands in for
        // it.
        const eng::Vector3 p0 = at[i == 0 ? 0 : i - 1], p3 = at[std::min(i + 2, at.size() - 1)];
        // The cast rounds down: a span 3.6 curve steps long is cut in 3, which adds two points
        // between its nodes. The minimum of 1 keeps a very short span from dividing by zero steps;
        // it then adds none. Both nodes are left to the outer loop, so s starts at 1 and stops
        // before `steps`.
        const int steps = std::max(1, static_cast<int>(eng::Distance(at[i], at[i + 1]) / MapReader::kCurveStep));
        for (int s = 1; s < steps; ++s)
            road.points.push_back(CatmullRom(p0, at[i], at[i + 1], p3, static_cast<float>(s) / steps));
    }
}

void ReadNodes(Reading& r, const json& root, CityMap& map, std::map<std::string, int32_t>& nodeIndex) {
    const json* nodes = nullptr;
    if (!r.List(root, "nodes", "", nodes, true)) return;
    for (size_t i = 0; i < nodes->size(); ++i) {
        const std::string path = "/nodes/" + std::to_string(i);
        const json& n = (*nodes)[i];
        if (!n.is_object()) {
            r.Wrong(path, "an object", n);
            continue;
        }
        r.OnlyKeys(n, path, {"id", "position"});
        MapNode node;
        r.String(n, "id", path, node.id, true);
        // A node with a bad position is still kept under its id, at the default position. Roads
        // that name it then find it, and the one mistake is not reported again as an unknown node.
        if (const json* p = r.Get(n, "position", path, true)) r.Vector(*p, path + "/position", node.position);
        if (node.id.empty()) continue;
        // The index is the place the node is about to take, so the push must follow at once with
        // nothing in between. emplace does not overwrite: of two nodes with one id the first stays
        // and the second is dropped.
        if (!nodeIndex.emplace(node.id, static_cast<int32_t>(map.nodes.size())).second) {
            r.Problem(path + "/id", "a second node \"" + node.id + "\"");
            continue;
        }
        map.nodes.push_back(std::move(node));
    }
}

// Needs the nodes already read, since it copies their positions. A road is dropped for a missing
// id, a repeated id or a bad node list; wrong widths, lanes or speeds are reported and the road is
// kept, so that features naming it can still be checked.
void ReadRoads(Reading& r, const json& root, CityMap& map, const std::map<std::string, int32_t>& nodeIndex,
               std::map<std::string, int32_t>& roadIndex) {
    const json* roads = nullptr;
    if (!r.List(root, "roads", "", roads, true)) return;
    for (size_t i = 0; i < roads->size(); ++i) {
        const std::string path = "/roads/" + std::to_string(i);
        const json& j = (*roads)[i];
        if (!j.is_object()) {
            r.Wrong(path, "an object", j);
            continue;
        }
        r.OnlyKeys(j, path, {"id", "name", "kind", "nodes", "width", "lanesPerDirection", "oneWay", "speedKmh", "smooth"});
        MapRoad road;
        road.jsonPath = path;
        r.String(j, "id", path, road.id, true);
        r.String(j, "name", path, road.name, false);
        EnumByName(r, j, "kind", path, kRoadKinds, road.kind);
        // Number returns false for an absent key, so only a value from the file is tested against
        // zero, not the default.
        if (r.Number(j, "width", path, road.width, false) && road.width <= 0.0f)
            r.Problem(path + "/width", "must be more than 0 metres");
        // Starts from the default so that an absent key leaves it unchanged. The value is clamped
        // even after a report, which keeps the count within bounds for the lanes built from it: 20
        // is reported and goes on as 8.
        int64_t lanes = road.lanesPerDirection;
        if (r.Integer(j, "lanesPerDirection", path, lanes, false) && (lanes < 1 || lanes > 8))
            r.Problem(path + "/lanesPerDirection", "must be from 1 to 8");
        road.lanesPerDirection = static_cast<int32_t>(std::clamp<int64_t>(lanes, 1, 8));
        r.Bool(j, "oneWay", path, road.oneWay);
        if (r.Number(j, "speedKmh", path, road.speedKmh, false) && road.speedKmh <= 0.0f)
            r.Problem(path + "/speedKmh", "must be more than 0");
        bool smooth = false;
        r.Bool(j, "smooth", path, smooth);

        bool nodesOk = true;
        std::vector<eng::Vector3> at;
        const json* list = nullptr;
        if (r.List(j, "nodes", path, list, true)) {
            if (list->size() < 2) {
                r.Problem(path + "/nodes", "a road runs through at least two nodes");
                nodesOk = false;
            }
            // Goes through the whole list even after a bad entry, so one reading names each of
            // them; nodesOk remembers the failure and is not set back to true.
            for (size_t k = 0; k < list->size(); ++k) {
                const std::string np = path + "/nodes/" + std::to_string(k);
                if (!(*list)[k].is_string()) {
                    nodesOk = r.Wrong(np, "a node id", (*list)[k]);
                    continue;
                }
                const std::string id = (*list)[k].get<std::string>();
                auto found = nodeIndex.find(id);
                if (found == nodeIndex.end()) {
                    r.Problem(np, "no node \"" + id + "\"");
                    nodesOk = false;
                    continue;
                }
                const eng::Vector3 p = map.nodes[static_cast<size_t>(found->second)].position;
                // Nodes closer than a centimetre would make a span with no usable direction, and
                // PointAlong would have to fall back to a fixed one there.
                if (!at.empty() && eng::Distance(at.back(), p) < 0.01f) {
                    r.Problem(np, "node \"" + id + "\" stands where the road's previous node does");
                    nodesOk = false;
                }
                road.nodes.push_back(id);
                at.push_back(p);
            }
        } else {
            nodesOk = false;
        }
        float length = 0.0f;
        // Sums the straight spans between nodes, not the sampled curve, so an overlong road is
        // refused before ResolveCentreLine makes any points for it. Nodes at x = 0 and x = 250000
        // give 250 km and are refused; exactly 200 km passes.
        for (size_t k = 1; k < at.size(); ++k) length += eng::Distance(at[k - 1], at[k]);
        if (nodesOk && length > kMaxRoadLength) {
            // Told in whole km, however far the file's points are flung (they can pass any int).
            const double km = length > 0.0f ? std::min(double(length) / 1000.0, 1e12) : 0.0;
            r.Problem(path + "/nodes", "the road runs " + std::to_string(static_cast<long long>(km)) +
                                           " km; a road runs at most 200 km");
            nodesOk = false;
        }
        if (road.id.empty() || !nodesOk) continue;
        if (!roadIndex.emplace(road.id, static_cast<int32_t>(map.roads.size())).second) {
            r.Problem(path + "/id", "a second road \"" + road.id + "\"");
            continue;
        }
        // Comes after the checks, since it needs at least one valid position per node in `at`, in
        // the same order as road.nodes; nodePointIndex then has one entry for each.
        ResolveCentreLine(road, at, smooth);
        map.roads.push_back(std::move(road));
    }
}

// The shoelace sum, where Vector2's y holds the map's z. The corners (0,0), (2,0), (2,2), (0,2)
// add 0 + 4 + 4 + 0, halved to 4; listed the other way round they give -4. The modulo closes the
// outline from the last corner to the first, so the file need not repeat it.
float SignedArea(const std::vector<eng::Vector2>& outline) {
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const eng::Vector2& a = outline[i];
        const eng::Vector2& b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5f * area;
}

void ReadBlocks(Reading& r, const json& root, CityMap& map) {
    const json* blocks = nullptr;
    if (!r.List(root, "blocks", "", blocks, false)) return;
    std::set<std::string> ids;
    for (size_t i = 0; i < blocks->size(); ++i) {
        const std::string path = "/blocks/" + std::to_string(i);
        const json& j = (*blocks)[i];
        if (!j.is_object()) {
            r.Wrong(path, "an object", j);
            continue;
        }
        r.OnlyKeys(j, path, {"id", "kind", "outline", "seed"});
        MapBlock block;
        block.jsonPath = path;
        r.String(j, "id", path, block.id, true);
        EnumByName(r, j, "kind", path, kBlockKinds, block.kind);
        int64_t seed = 0;
        // The bounds are those of uint32_t. A value outside them is reported but does not drop the
        // block, and the cast keeps its low 32 bits: 4294967296 goes on as 0.
        if (r.Integer(j, "seed", path, seed, true) && (seed < 0 || seed > 0xFFFFFFFFll))
            r.Problem(path + "/seed", "must be from 0 to 4294967295");
        block.seed = static_cast<uint32_t>(seed);
        const json* outline = nullptr;
        bool ok = true;
        if (r.List(j, "outline", path, outline, true)) {
            for (size_t k = 0; k < outline->size(); ++k) {
                const std::string pp = path + "/outline/" + std::to_string(k);
                const json& p = (*outline)[k];
                float x = 0, z = 0;
                if (!p.is_array() || p.size() != 2) {
                    ok = r.Wrong(pp, "a list of two numbers [x, z]", p);
                    continue;
                }
                // `ok` stands last so that a corner is read even when an earlier one failed, and
                // its problem is reported too. With `ok` first, the readings would be skipped
                // after the first failure.
                ok = r.NumberValue(p[0], pp + "/0", x) && r.NumberValue(p[1], pp + "/1", z) && ok;
                block.outline.push_back({x, z});
            }
            if (ok && block.outline.size() < 3) {
                r.Problem(path + "/outline", "a block's outline has at least three corners");
                ok = false;
            }
        } else {
            ok = false;
        }
        if (!ok || block.id.empty()) continue;
        if (!ids.insert(block.id).second) {
            r.Problem(path + "/id", "a second block \"" + block.id + "\"");
            continue;
        }
        const float area = SignedArea(block.outline);
        // Less than one square metre counts as nothing. This catches corners in a line, and also a
        // figure of eight whose two halves wind in opposite directions and cancel out.
        if (std::fabs(area) < 1.0f) {
            r.Problem(path + "/outline", "the outline encloses no ground");
            continue;
        }
        // Either winding is accepted; the builders get counter-clockwise.
        if (area < 0.0f) std::reverse(block.outline.begin(), block.outline.end());
        map.blocks.push_back(std::move(block));
    }
}

// Float takes integers as well, so 2 fits both Float and Int, while 2.0 fits only Float. An empty
// list fits StringList, because all_of holds for no elements. Only the type and finiteness are
// checked here, not the coordinate limit that NumberValue applies.
bool ValueFits(const json& v, ValueType type) {
    switch (type) {
        case ValueType::Bool: return v.is_boolean();
        case ValueType::Int: return v.is_number_integer();
        case ValueType::Float: return v.is_number() && std::isfinite(v.get<double>());
        case ValueType::String: return v.is_string();
        case ValueType::Vector3:
            return v.is_array() && v.size() == 3 &&
                   std::all_of(v.begin(), v.end(), [](const json& c) { return c.is_number() && std::isfinite(c.get<double>()); });
        case ValueType::StringList:
            return v.is_array() && std::all_of(v.begin(), v.end(), [](const json& c) { return c.is_string(); });
    }
    return false;
}

// Phrased to follow "expected" in Wrong's message.
const char* ValueTypeName(ValueType type) {
    switch (type) {
        case ValueType::Bool: return "true or false";
        case ValueType::Int: return "an integer";
        case ValueType::Float: return "a number";
        case ValueType::String: return "a string";
        case ValueType::Vector3: return "a list of three numbers";
        case ValueType::StringList: return "a list of strings";
    }
    return "?";
}

// Copies into feature.data only the values that the kind knows and that pass their checks, then
// looks for required ones. Unknown or unfit values are reported and left out, and none of this
// drops the feature itself.
void ReadFeatureData(Reading& r, const json& j, const std::string& path, const FeatureKind& kind, MapFeature& feature) {
    feature.data = json::object();
    const json* data = r.Get(j, "data", path, false);
    if (data && !data->is_object()) {
        r.Wrong(path + "/data", "an object", *data);
        data = nullptr;
    }
    if (data) {
        for (auto it = data->begin(); it != data->end(); ++it) {
            const auto v = std::find_if(kind.values.begin(), kind.values.end(),
                                        [&](const FeatureValue& fv) { return it.key() == fv.key; });
            const std::string vp = path + "/data/" + it.key();
            if (v == kind.values.end()) {
                r.Problem(vp, "unknown key \"" + it.key() + "\" for a " + kind.name);
            } else if (!ValueFits(*it, v->type)) {
                // This order matters: the zone test below reads each element as a double, which
                // throws for a string, so the value's type has to be settled first. A size of [4,
                // 3, 0] fits its type but is then refused for the 0.
                r.Wrong(vp, ValueTypeName(v->type), *it);
            } else if ((it.key() == "size" || it.key() == "redZone") &&
                       std::any_of(it->begin(), it->end(), [](const json& c) { return c.get<double>() <= 0.0; })) {
                r.Problem(vp, "a zone must be more than 0 m wide, high and long");
            } else {
                feature.data[it.key()] = *it;
            }
        }
    }
    // A null defaultValue marks a value as required. One that was given but refused above is not
    // in feature.data, so it is reported here as missing as well.
    for (const FeatureValue& v : kind.values)
        if (v.defaultValue.is_null() && !feature.data.contains(v.key)) {
            r.Problem(path + "/data/" + v.key, std::string("missing: a ") + kind.name + " needs its " + v.key);
        } else if (v.defaultValue.is_null() && v.type == ValueType::String && feature.data[v.key].get<std::string>().empty()) {
            r.Problem(path + "/data/" + v.key, "must not be empty");
        }
}

// Degrees from +z towards +x: the direction (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (-1, 0, 0)
// gives -90.
float HeadingOf(const eng::Vector3& direction) {
    return std::atan2(direction.x, direction.z) * eng::Rad2Deg;
}

// Places each feature either along a road, where side and offset shift it and the road's direction
// turns it, or at a plain position. Must run after ReadRoads, because it needs the finished centre
// lines.
void ReadFeatures(Reading& r, const json& root, CityMap& map, const std::map<std::string, int32_t>& roadIndex,
                  const std::set<std::string>& knownRoads) {
    const json* features = nullptr;
    if (!r.List(root, "features", "", features, false)) return;
    std::set<std::string> ids;
    for (size_t i = 0; i < features->size(); ++i) {
        const std::string path = "/features/" + std::to_string(i);
        const json& j = (*features)[i];
        if (!j.is_object()) {
            r.Wrong(path, "an object", j);
            continue;
        }
        r.OnlyKeys(j, path, {"kind", "id", "road", "along", "side", "offset", "position", "heading", "data"});
        MapFeature f;
        f.jsonPath = path;
        r.String(j, "id", path, f.id, true);
        bool ok = r.String(j, "kind", path, f.kind, true);
        const FeatureKind* kind = ok ? FeatureKinds::Find(f.kind) : nullptr;
        if (ok && !kind) {
            r.Problem(path + "/kind", "unknown kind \"" + f.kind + "\"");
            ok = false;
        }
        // Runs whenever the kind is known, even if the feature will be dropped for another reason,
        // so the problems in its data are reported in the same reading.
        if (kind) ReadFeatureData(r, j, path, *kind, f);
        float heading = 0.0f;
        r.Number(j, "heading", path, heading, false);
        const bool byRoad = j.contains("road");
        if (byRoad) {
            // Having both is reported, and the road is the one used; the position is not read.
            if (j.contains("position")) r.Problem(path + "/position", "a feature stands by its road or at a position, not both");
            ok = r.String(j, "road", path, f.road, true) && ok;
            ok = r.Number(j, "along", path, f.along, true) && ok;
            EnumByName(r, j, "side", path, kSides, f.side);
            float offset = MapReader::kDefaultSideOffset;
            r.Number(j, "offset", path, offset, false);
            f.offset = offset;
            // `found` may be the end here. It is used below only under `ok`, which an unknown road
            // has cleared by then.
            auto found = roadIndex.find(f.road);
            if (!f.road.empty() && found == roadIndex.end()) {
                // A road that failed to read was reported already; only a missing one is named here.
                if (!knownRoads.count(f.road)) r.Problem(path + "/road", "no road \"" + f.road + "\"");
                ok = false;
            }
            if (ok) {
                const MapRoad& road = map.roads[static_cast<size_t>(found->second)];
                eng::Vector3 dir;
                f.position = MapReader::PointAlong(road, f.along, &dir);
                // The direction turned a quarter to the left, on the ground. Driving along +z,
                // left is -x: on a road 10 m wide with an offset of 2, a feature on the left
                // stands 5 + 2 = 7 m from the centre line, at x = -7. The offset therefore counts
                // from the road's edge, and Centre does not use it.
                const eng::Vector3 left{-dir.z, 0.0f, dir.x};
                const float sideways = road.width * 0.5f + offset;
                if (f.side == MapFeature::Side::Left) f.position += left * sideways;
                if (f.side == MapFeature::Side::Right) f.position -= left * sideways;
                // With a road, the file's heading is a turn relative to the road's direction;
                // without one it is absolute.
                f.headingDegrees = HeadingOf(dir) + heading;
            }
        } else {
            for (const char* key : {"along", "side", "offset"})
                if (j.contains(key)) r.Problem(path + "/" + key, std::string("\"") + key + "\" needs a \"road\"");
            const json* p = r.Get(j, "position", path, true);
            ok = p && r.Vector(*p, path + "/position", f.position) && ok;
            f.headingDegrees = heading;
        }
        if (!ok || f.id.empty()) continue;
        // The id is claimed only by a feature that passed, so a dropped one does not make a later
        // feature with the same id a duplicate.
        if (!ids.insert(f.id).second) {
            r.Problem(path + "/id", "a second feature \"" + f.id + "\"");
            continue;
        }
        map.features.push_back(std::move(f));
    }
}

// Counts visits apart from the roads: a road that comes back to a node of its own visits it twice
// but is listed once, so a ring closed at one node has a junction there with a single road. The
// lookup with at() cannot fail, since ReadRoads keeps only roads whose node ids were all found.
void ResolveJunctions(CityMap& map, const std::map<std::string, int32_t>& nodeIndex) {
    std::vector<std::vector<int32_t>> roadsAt(map.nodes.size());
    std::vector<int> visits(map.nodes.size(), 0);
    for (size_t ri = 0; ri < map.roads.size(); ++ri)
        for (const std::string& id : map.roads[ri].nodes) {
            const size_t n = static_cast<size_t>(nodeIndex.at(id));
            ++visits[n];
            auto& list = roadsAt[n];
            if (std::find(list.begin(), list.end(), static_cast<int32_t>(ri)) == list.end())
                list.push_back(static_cast<int32_t>(ri));
        }
    for (size_t n = 0; n < map.nodes.size(); ++n) {
        // One visit is just a bend or the end of a road. Two roads joined end to end already make
        // a junction.
        if (visits[n] < 2) continue;
        MapJunction j;
        j.node = map.nodes[n].id;
        j.position = map.nodes[n].position;
        j.roads = roadsAt[n];
        float widest = 0.0f;
        for (int32_t ri : j.roads) widest = std::max(widest, map.roads[static_cast<size_t>(ri)].width);
        // Sized by the widest road: with roads 10 m and 6 m wide the radius is 5 + 1 = 6 m.
        j.radius = widest * 0.5f + kJunctionMargin;
        map.junctions.push_back(std::move(j));
    }
}

}  // namespace

// Parses without exceptions; text that fails comes back as a discarded value. `out` is emptied in
// that case too, so a map from an earlier call does not linger.
MapProblems MapReader::Read(std::string_view text, CityMap& out) {
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        out = CityMap{};
        return {{"", "not JSON: the file could not be parsed"}};
    }
    return ReadJson(root, out);
}

MapProblems MapReader::ReadJson(const nlohmann::json& root, CityMap& out) {
    out = CityMap{};
    MapProblems problems;
    Reading r(problems);
    if (!root.is_object()) {
        r.Wrong("", "an object", root);
        return problems;
    }
    r.OnlyKeys(root, "", {"name", "nodes", "roads", "blocks", "features"});
    r.String(root, "name", "", out.name, true);
    std::map<std::string, int32_t> nodeIndex, roadIndex;
    ReadNodes(r, root, out, nodeIndex);
    ReadRoads(r, root, out, nodeIndex, roadIndex);
    std::set<std::string> knownRoads;
    // Collected from the raw JSON, so it also has the roads that ReadRoads dropped, and
    // ReadFeatures can tell a broken road from one that is not there. contains() must come first:
    // operator[] on a const object needs the key to exist.
    if (const json* roads = root.contains("roads") ? &root["roads"] : nullptr; roads && roads->is_array())
        for (const json& j : *roads)
            if (j.is_object() && j.contains("id") && j["id"].is_string()) knownRoads.insert(j["id"].get<std::string>());
    ReadBlocks(r, root, out);
    ReadFeatures(r, root, out, roadIndex, knownRoads);
    // Needs all roads in place, as it indexes and measures them by their position in out.roads.
    ResolveJunctions(out, nodeIndex);
    return problems;
}

// Binary mode keeps the bytes as they are in the file. The size is checked after reading, and
// `text` keeps the contents even when that check fails. An empty file passes here and is reported
// by the JSON parse.
bool MapReader::ReadText(const std::string& path, std::string& text, MapProblems& problems) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problems.push_back({"", "cannot open " + path});
        return false;
    }
    std::ostringstream s;
    s << file.rdbuf();
    text = s.str();
    if (text.size() > kMaxFileBytes) {
        problems.push_back({"", path + " is larger than a map can be (64 MB)"});
        return false;
    }
    return true;
}

// For a road without points the index is -1, and the sum is 0.
float MapReader::Length(const MapRoad& road) { return DistanceToPoint(road, static_cast<int32_t>(road.points.size()) - 1); }

// Metres along the centre line from its start to the point. Index 0 gives 0, and an index past the
// end gives the full length.
float MapReader::DistanceToPoint(const MapRoad& road, int32_t index) {
    float d = 0.0f;
    for (int32_t i = 1; i <= index && i < static_cast<int32_t>(road.points.size()); ++i)
        d += eng::Distance(road.points[static_cast<size_t>(i - 1)], road.points[static_cast<size_t>(i)]);
    return d;
}

// Walks the pieces, taking each one's length off the distance until the rest fits. With points at
// 0, 10 and 25 m, 14 m leaves 4 m after the first piece and lands 4/15 of the way along the
// second. A distance below 0 gives the start and one past the end gives the last point.
eng::Vector3 MapReader::PointAlong(const MapRoad& road, float along, eng::Vector3* direction) {
    if (direction) *direction = eng::Vec::forward;
    if (road.points.empty()) return eng::Vec::zero;
    if (road.points.size() == 1) return road.points[0];
    float left = std::max(0.0f, along);
    for (size_t i = 1; i < road.points.size(); ++i) {
        const eng::Vector3 a = road.points[i - 1], b = road.points[i];
        const float seg = eng::Distance(a, b);
        // The last piece takes whatever is left, and the min below then holds the result at the
        // road's end.
        if (left <= seg || i + 1 == road.points.size()) {
            if (direction) {
                // The direction is level even on a slope, so headings and sideways shifts stay on
                // the ground. A piece that goes straight up has no level direction and gives
                // forward.
                eng::Vector3 flat{b.x - a.x, 0.0f, b.z - a.z};
                *direction = eng::Magnitude(flat) > 0.0f ? eng::Normalized(flat) : eng::Vec::forward;
            }
            // Two points in the same place give a length of 0, which must not be divided by.
            return seg > 0.0f ? a + (b - a) * std::min(1.0f, left / seg) : a;
        }
        left -= seg;
    }
    return road.points.back();
}

}  // namespace game::map
