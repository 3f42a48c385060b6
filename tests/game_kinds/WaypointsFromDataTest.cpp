// A walking path laid out as a map lays it out: the points are objects, and
// each names its neighbours by path; a lane's fork names both successors.
#include <nlohmann/json.hpp>
#include <vector>

#include "core/PassengerWaypoint.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "scenes/SceneKinds.h"
#include "support/GameFixture.h"
#include "traffic/WaypointAlter.h"

namespace {

// Builds a walking path and a forked lane from inactive objects and gives them waypoint components
// whose references are written as object paths. The work runs in passes: the objects first, then
// empty components, then their fields, and last the two roots are switched on and the resulting
// pointers compared. The constructor registers the kinds beforehand, because the layout table
// picks its components by kind name.
class WaypointsFromData : public test::GameTest {
protected:
    WaypointsFromData() { scenes::RegisterKinds(); }
};

TEST_F(WaypointsFromData, PathsAndForksAreWiredByTheNamesOfTheirPoints) {
    auto& path = eng::GameObject::Create("Path", nullptr, false);
    eng::GameObject* points[3];
    // The three points share one name, so only the index in a path such as "../Step[1]" tells them
    // apart; it counts from 0, making Step[1] the middle point.
    for (int i = 0; i < 3; ++i) points[i] = &eng::GameObject::Create("Step", &path.transform());
    auto& lane = eng::GameObject::Create("Lane", nullptr, false);
    auto& fork = eng::GameObject::Create("Fork", &lane.transform());
    auto& left = eng::GameObject::Create("Left", &lane.transform());
    auto& right = eng::GameObject::Create("Right", &lane.transform());

    // Points name points made after them, so every point is made before any is wired.
    struct Point {
        eng::GameObject* object;
        const char* kind;
        nlohmann::json fields;
    };
    // The two ends leave out the neighbour they lack, which is why the first point must report no
    // previous one below.
    const Point layout[] = {
        {points[0], "PassengerWaypoint", {{"nextTargets", {"../Step[1]"}}}},
        {points[1], "PassengerWaypoint", {{"nextTargets", {"../Step[2]"}}, {"previousTarget", {"../Step[0]"}}}},
        {points[2], "PassengerWaypoint", {{"previousTarget", {"../Step[1]"}}}},
        {&fork, "Waypoint", {{"nextTargets", {"../Left", "../Right"}}, {"targetAngularSpeed", 8}}},
        {&left, "Waypoint", nlohmann::json::object()},
        {&right, "Waypoint", nlohmann::json::object()},
        {&lane, "WaypointAlter", {{"alterWaypoint", "Lane/Right"}}},
    };
    std::vector<eng::Component*> made;
    for (const Point& p : layout) made.push_back(eng::ComponentKinds::Create(*p.object, std::string_view(p.kind), nlohmann::json::object()).component);
    // made and layout run in step: made[i] is the component for layout[i].
    for (size_t i = 0; i < made.size(); ++i) {
        ASSERT_TRUE(made[i]);
        const auto errors = eng::ComponentKinds::SetFields(*made[i], layout[i].fields);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    path.SetActive(true);
    lane.SetActive(true);

    auto* bottom = points[0]->GetComponent<game::PassengerWaypoint>();
    auto* middle = points[1]->GetComponent<game::PassengerWaypoint>();
    auto* top = points[2]->GetComponent<game::PassengerWaypoint>();
    EXPECT_EQ(bottom->NextOnPath(), middle);
    EXPECT_EQ(middle->NextOnPath(), top);
    EXPECT_EQ(top->Prev(), middle);
    EXPECT_EQ(middle->Prev(), bottom);
    EXPECT_EQ(bottom->Prev(), nullptr);

    // The size is asserted first because the next line indexes the second successor.
    auto* split = fork.GetComponent<game::Waypoint>();
    ASSERT_EQ(split->nextTargets.size(), 2u);
    EXPECT_EQ(split->nextTargets[1].get(), right.GetComponent<game::Waypoint>());
    EXPECT_FLOAT_EQ(split->targetAngularSpeed, 8.0f);
    EXPECT_EQ(lane.GetComponent<game::WaypointAlter>()->alterWaypoint.get(), right.GetComponent<game::Waypoint>());
}

}  // namespace
