/*
 * Broadcasts a call down a small tree of objects and checks who hears it. Receivers are found by
 * the Greeting interface they implement; each logs its object's name, and the broadcast returns
 * how many were reached.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Messages.h"
#include "support/EngineFixture.h"

namespace {

struct Greeting {
    virtual ~Greeting() = default;
    virtual void Greet(const std::string& who) = 0;
};

std::vector<std::string> g_heard;

struct Listener : eng::Component, Greeting {
    void Greet(const std::string& who) override { g_heard.push_back(gameObject().name + ":" + who); }
};

struct Deaf : eng::Component {};

struct Messages : test::EngineTest {
    Messages() { g_heard.clear(); }
};

TEST_F(Messages, ReachTheRootAndEveryActiveObjectBelowButNothingAbove) {
    auto& car = eng::GameObject::Create("Car");
    car.AddComponent<Listener>();
    auto& body = eng::GameObject::Create("Body", &car.transform());
    body.AddComponent<Listener>();
    body.AddComponent<Deaf>();
    auto& seat = eng::GameObject::Create("Seat", &body.transform());
    seat.AddComponent<Listener>();
    auto& parked = eng::GameObject::Create("Parked", &body.transform());
    parked.AddComponent<Listener>();
    parked.SetActive(false);

    // Two are reached, Body and Seat: Car lies above the root, Parked is inactive, and Deaf does
    // not implement Greeting.
    EXPECT_EQ(eng::BroadcastMessage(body, &Greeting::Greet, std::string("hi")), 2);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Body:hi", "Seat:hi"}));
}

TEST_F(Messages, WithNoReceiverChangeNothing) {
    auto& lone = eng::GameObject::Create("Lone");
    lone.AddComponent<Deaf>();
    // Having no receiver is not an error; the count is simply 0.
    EXPECT_EQ(eng::BroadcastMessage(lone, &Greeting::Greet, std::string("hi")), 0);
    EXPECT_TRUE(g_heard.empty());
}

}  // namespace
