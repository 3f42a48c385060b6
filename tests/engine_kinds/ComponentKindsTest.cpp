// Components made by kind name with their fields set from JSON, and the
// errors a map with a typo gets: the object, kind and field named, the rest
// of the component still built.
#include "engine_kinds/KindsFixture.h"
#include "platform/engine/ObjectPath.h"

namespace {

using kinds_test::KindsTest;
using kinds_test::Mood;
using kinds_test::Probe;
using kinds_test::Stop;
using nlohmann::json;

TEST_F(KindsTest, MakesAComponentByKindNameAndSetsEveryFieldType) {
    // JSON refers to a template by its name, so this has to exist while Create runs; the last two
    // checks compare with its address.
    eng::Prefab<Stop> stopTemplate("BusStop", [](eng::GameObject& root) -> Stop& { return root.AddComponent<Stop>(); });
    // Several values use a looser form than the member: speed is a whole number for a float, turn
    // is three Euler angles in degrees instead of a quaternion, mood and key are names, and
    // references are object paths.
    const json fields = {
        {"flag", true},
        {"count", -7},
        {"mask", 4096},
        {"speed", 3},
        {"label", "Halte"},
        {"anchor", {0.0f, 1.0f}},
        {"offset", {1.0f, 2.0f, 3.0f}},
        {"turn", {0.0f, 90.0f, 0.0f}},
        {"tint", "#FF8000"},
        {"mood", "Closed"},
        {"key", "Alpha3"},
        {"home", "Depot"},
        {"stop", "Depot/Stop"},
        {"route", {"Depot/Stop", "Depot/Lamp", "Bus"}},
        {"pair", {"Depot", "Depot/Stop"}},
        {"ratios", {4, 2.5}},
        {"spawn", "BusStop"},
        {"stopTemplate", "BusStop"},
    };
    const eng::KindResult made = eng::ComponentKinds::Create(*bus, "Probe", fields);
    ASSERT_TRUE(made.ok()) << made.errors.front();
    auto* p = dynamic_cast<Probe*>(made.component);
    ASSERT_TRUE(p);
    EXPECT_EQ(bus->GetComponent<Probe>(), p);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    EXPECT_EQ(p->mask, 4096u);
    EXPECT_FLOAT_EQ(p->speed, 3.0f);
    EXPECT_EQ(p->label, "Halte");
    EXPECT_EQ(p->anchor, eng::Vector2(0.0f, 1.0f));
    EXPECT_EQ(p->offset, eng::Vector3(1.0f, 2.0f, 3.0f));
    // Compared by angle, since a quaternion and its negative are the same rotation.
    EXPECT_LT(eng::Quat::Angle(p->turn, eng::Quat::Euler(0.0f, 90.0f, 0.0f)), 0.01f);
    // 80 in hex is 128, giving 128/255 for green, and alpha is 1 when the text leaves it out.
    EXPECT_EQ(p->tint, eng::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(p->mood, Mood::Closed);
    EXPECT_EQ(p->key, eng::KeyCode::Alpha3);
    EXPECT_EQ(p->home.get(), depot);
    EXPECT_EQ(p->stop.get(), stop);
    ASSERT_EQ(p->route.size(), 3u);
    EXPECT_EQ(p->route[1].get(), lamp);
    // The elements are references to Stop, so a path to Depot yields the Stop on that object, not
    // the object.
    EXPECT_EQ(p->pair[0].get(), depot->GetComponent<Stop>());
    EXPECT_EQ(p->pair[1].get(), stop);
    // The two default ratios are replaced, not added to.
    EXPECT_EQ(p->ratios, (std::vector<float>{4.0f, 2.5f}));
    EXPECT_EQ(p->spawn, &stopTemplate);
    EXPECT_EQ(p->stopTemplate, &stopTemplate);
}

TEST_F(KindsTest, EnumsTakeAnIndexAsWellAsANameAndPropertiesGoThroughTheirSetter) {
    // Index 1 counts from 0 in the registered names, so it is Busy. doubled has no member of its
    // own: its setter stores 50 / 2 = 25 in speed.
    const auto made = eng::ComponentKinds::Create(*bus, "Probe", {{"mood", 1}, {"doubled", 50}});
    ASSERT_TRUE(made.ok());
    auto& p = static_cast<Probe&>(*made.component);
    EXPECT_EQ(p.mood, Mood::Busy);
    EXPECT_FLOAT_EQ(p.speed, 25.0f);
    EXPECT_EQ(eng::ComponentKinds::WriteFields(p)["mood"], "Busy");
}

TEST_F(KindsTest, EveryKindHasEnabledAndItsRegisteredDefaults) {
    const eng::ComponentKind* kind = eng::ComponentKinds::Find("Probe");
    ASSERT_TRUE(kind);
    // The test kinds do not register enabled themselves, so it has to come with the kind.
    ASSERT_TRUE(kind->FindField("enabled"));
    EXPECT_EQ(kind->FindField("enabled")->defaultValue, true);
    const eng::FieldInfo* speed = kind->FindField("speed");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->type, eng::FieldType::Float);
    // Defaults match the member initialisers of Probe, so a change there has to be repeated here.
    EXPECT_EQ(speed->defaultValue, 12.5f);
    EXPECT_EQ(kind->FindField("route")->type, eng::FieldType::List);
    EXPECT_EQ(kind->FindField("route")->element, eng::FieldType::ObjectRef);
    EXPECT_EQ(kind->FindField("stop")->referenced, std::type_index(typeid(Stop)));
    EXPECT_EQ(kind->FindField("mood")->defaultValue, "Calm");
    EXPECT_EQ(kind->FindField("key")->defaultValue, "None");

    const auto made = eng::ComponentKinds::Create(*bus, "Probe", {{"enabled", false}});
    ASSERT_TRUE(made.ok());
    EXPECT_FALSE(made.component->enabled());
}

TEST_F(KindsTest, TheVocabularyDescribesEachKindsFieldsAndOperations) {
    const json probe = eng::ComponentKinds::Describe()["Probe"];
    // Finds a field's description by name. A miss gives a null value, which makes the comparison
    // below fail instead of stopping the test.
    auto field = [&](const char* name) {
        for (const json& f : probe["fields"])
            if (f["name"] == name) return f;
        return json();
    };
    EXPECT_EQ(field("mood"), json({{"name", "mood"}, {"type", "enum"}, {"values", {"Calm", "Busy", "Closed"}},
                                   {"default", "Calm"}}));
    EXPECT_EQ(field("route")["element"], "object");
    EXPECT_EQ(field("stop")["refers"], "Stop");
    EXPECT_EQ(field("pair")["refers"], "Stop");
    EXPECT_EQ(field("speed")["default"], 12.5f);
    const json say = eng::ComponentKinds::Describe()["Stop"]["operations"];
    EXPECT_NE(std::find(say.begin(), say.end(), json({{"name", "Say"}, {"argument", "string"}})), say.end());
}

// field has to equal the JSON key exactly, since it is also used to look up the default
// afterwards.
struct BadField {
    const char* name;
    json fields;
    const char* field;   // named in the error
    const char* reason;  // part of the error
};

TEST_F(KindsTest, ARefusedFieldNamesObjectKindAndFieldAndTheRestIsStillSet) {
    // Some edges: 5000000000 exceeds the int32_t limit of 2147483647 and is refused instead of
    // wrapped, three enum names allow indexes 0 to 2, list items count from 0, and a zero
    // quaternion describes no rotation.
    const BadField cases[] = {
        {"unknown field", {{"sped", 3.0f}}, "sped", "no field named sped"},
        {"bool as string", {{"flag", "yes"}}, "flag", "expected true or false, got \"yes\""},
        {"fraction for int", {{"count", 2.5}}, "count", "expected a whole number"},
        {"int out of range", {{"count", 5000000000LL}}, "count", "expected a whole number"},
        {"negative for uint", {{"mask", -1}}, "mask", "of 0 or more"},
        {"string for float", {{"speed", "fast"}}, "speed", "expected a number, got \"fast\""},
        {"short vector", {{"offset", {1.0f, 2.0f}}}, "offset", "expected [x, y, z]"},
        {"zero rotation", {{"turn", {0, 0, 0, 0}}}, "turn", "not [0, 0, 0, 0]"},
        {"bad colour text", {{"tint", "#FF80"}}, "tint", "#RRGGBB"},
        {"unknown enum name", {{"mood", "Angry"}}, "mood", "one of Calm, Busy, Closed"},
        {"enum index too large", {{"mood", 3}}, "mood", "one of Calm"},
        {"missing object", {{"home", "Depot/Nowhere"}}, "home", "no object at \"Depot/Nowhere\""},
        {"object without the component", {{"stop", "Depot/Lamp"}}, "stop", "has no Stop"},
        {"bad list item", {{"route", {"Bus", 3}}}, "route", "item 1: expected the path of an object"},
        {"list of the wrong length", {{"pair", {"Depot"}}}, "pair", "expected a list of 2"},
        {"unknown template", {{"spawn", "Ghost"}}, "spawn", "no template named \"Ghost\""},
    };
    for (const BadField& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the errors of earlier cases, so the log check below can only match this one.
        log.Clear();
        json fields = c.fields;
        // A valid field beside the bad one shows that a refusal does not stop the rest from
        // loading.
        fields["label"] = "still set";
        eng::GameObject& o = eng::GameObject::Create("Typo", &bus->transform());
        const auto made = eng::ComponentKinds::Create(o, "Probe", fields);
        ASSERT_TRUE(made.component);
        EXPECT_FALSE(made.ok());
        ASSERT_EQ(made.errors.size(), 1u);
        const std::string& e = made.errors.front();
        EXPECT_NE(e.find("Probe on Bus/Typo"), std::string::npos) << e;
        EXPECT_NE(e.find(c.field), std::string::npos) << e;
        EXPECT_NE(e.find(c.reason), std::string::npos) << e;
        EXPECT_TRUE(log.Contains(e));
        const auto& p = static_cast<Probe&>(*made.component);
        EXPECT_EQ(p.label, "still set");
        // The unknown name sped has no field to look up, so that case skips the check. For the
        // others the refused field still writes its default: the route case leaves an empty list,
        // not one holding Bus.
        if (const eng::FieldInfo* f = eng::ComponentKinds::Find("Probe")->FindField(c.field)) {
            EXPECT_EQ(eng::ComponentKinds::WriteFields(p)[c.field], f->defaultValue) << "a refused field keeps its value";
        }
    }
}

TEST_F(KindsTest, AnUnknownKindAddsNothingAndSaysSo) {
    const auto made = eng::ComponentKinds::Create(*bus, "Probee", {{"speed", 1.0f}});
    EXPECT_FALSE(made.component);
    ASSERT_EQ(made.errors.size(), 1u);
    EXPECT_TRUE(log.Contains("component kinds: no kind named Probee for Bus; nothing was added"));
    EXPECT_TRUE(bus->components().empty());

    // This overload takes kind and fields in one object, and here the kind is left out.
    const auto malformed = eng::ComponentKinds::Create(*bus, json{{"fields", json::object()}});
    EXPECT_FALSE(malformed.component);
    EXPECT_TRUE(log.Contains("needs {\"kind\": name"));
}

TEST_F(KindsTest, PathsAreAbsoluteFromTheSceneRootsOrRelativeToTheObject) {
    struct PathCase {
        const char* path;
        eng::GameObject* from;
        eng::GameObject* expected;
    };
    // A leading slash is optional for a path from the roots, and such a path needs no starting
    // object. Going up from a root object reaches the level of the roots: from Lamp, ../../Bus
    // climbs to Depot and then to the top, while ../Stop from Depot finds no root of that name.
    const PathCase cases[] = {
        {"Depot/Stop", nullptr, stopObject}, {"/Depot/Lamp", bus, lamp}, {"../Lamp", stopObject, lamp},
        {".", lamp, lamp},                   {"..", lamp, depot},         {"../../Bus", lamp, bus},
        {"Depot/Nowhere", bus, nullptr},     {"../Stop", depot, nullptr}, {"", bus, nullptr},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(eng::ObjectPath::Resolve(c.path, c.from), c.expected);
    }
    EXPECT_EQ(eng::ObjectPath::Of(*lamp), "Depot/Lamp");

    eng::GameObject& keeper = eng::GameObject::Create("Keeper");
    eng::DontDestroyOnLoad(keeper);
    EXPECT_EQ(eng::ObjectPath::Resolve("Keeper", bus), &keeper) << "objects kept across loads are found too";
}

TEST_F(KindsTest, WrittenFieldsNameReferencesByPathAndTemplatesByName) {
    eng::Prefab<Stop> stopTemplate("BusStop", [](eng::GameObject& root) -> Stop& { return root.AddComponent<Stop>(); });
    auto& p = bus->AddComponent<Probe>();
    p.stop = stop;
    p.spawn = &stopTemplate;
    const json out = eng::ComponentKinds::Write(p);
    EXPECT_EQ(out["kind"], "Probe");
    // A component reference is written as the path of its object; the field's type says which
    // component to take on reading.
    EXPECT_EQ(out["fields"]["stop"], "Depot/Stop");
    // An unset reference is written as null.
    EXPECT_EQ(out["fields"]["home"], nullptr);
    EXPECT_EQ(out["fields"]["spawn"], "BusStop");
    // Written as x, y, z, w rather than as angles, so identity is 0, 0, 0, 1.
    EXPECT_EQ(out["fields"]["turn"], json({0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(KindsTest, SameNamedSiblingsAreNamedByTheirPlace) {
    eng::GameObject& twin = eng::GameObject::Create("Stop", &depot->transform());
    eng::GameObject& secondDepot = eng::GameObject::Create("Depot");
    // Places count from 0 and the first is left off, so the second Stop is [1]. On reading, [0] is
    // accepted for the first, and [2] finds nothing as there are only two.
    EXPECT_EQ(eng::ObjectPath::Of(twin), "Depot/Stop[1]");
    EXPECT_EQ(eng::ObjectPath::Of(*stopObject), "Depot/Stop");
    EXPECT_EQ(eng::ObjectPath::Of(secondDepot), "Depot[1]");
    EXPECT_EQ(eng::ObjectPath::Resolve("Depot/Stop[1]", nullptr), &twin);
    EXPECT_EQ(eng::ObjectPath::Resolve("Depot/Stop[0]", nullptr), stopObject);
    EXPECT_EQ(eng::ObjectPath::Resolve("Depot/Stop[2]", nullptr), nullptr);
    EXPECT_EQ(eng::ObjectPath::Resolve("../Stop[1]", lamp), &twin);

    auto& p = bus->AddComponent<Probe>();
    p.stop = &twin.AddComponent<Stop>();
    const nlohmann::json fields = eng::ComponentKinds::WriteFields(p);
    EXPECT_EQ(fields["stop"], "Depot/Stop[1]");
    // Loads the whole written set into a new Probe, unset references included; the suffix has to
    // lead back to the twin rather than to the first Stop.
    auto& back = static_cast<Probe&>(*eng::ComponentKinds::Create(*lamp, "Probe", fields).component);
    EXPECT_EQ(back.stop.get(), p.stop.get());
    EXPECT_FALSE(log.Contains("names another object first"));
}

TEST_F(KindsTest, WritingAReferenceThatItsPathCannotReachAgainSaysSo) {
    // The slash is part of the name, but in a path it separates levels, so Depot/Stop/North reads
    // as North below Stop.
    eng::GameObject& slashed = eng::GameObject::Create("Stop/North", &depot->transform());
    auto& p = bus->AddComponent<Probe>();
    p.home = &slashed;
    EXPECT_EQ(eng::ComponentKinds::WriteFields(p)["home"], "Depot/Stop/North");
    EXPECT_TRUE(log.Contains("the path Depot/Stop/North names another object first"));
}

TEST_F(KindsTest, EveryRegisteredKindWritesOutAndReadsBackToEqualFields) {
    // Has to outlive the call below, which is given the template by name only.
    eng::Prefab<Stop> stopTemplate("BusStop", [](eng::GameObject& root) -> Stop& { return root.AddComponent<Stop>(); });
    test::ExpectEveryKindRoundTrips({"BusStop"});
}

}  // namespace
