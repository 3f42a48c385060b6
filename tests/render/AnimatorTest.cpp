/*
 * Plays animator states under controlled time and checks where playback stands, which state is
 * current and what gets logged. Each test adds parameters, states and transitions to a fresh
 * animator, then alternates between changing a parameter or asking for a state and advancing the
 * engine. Position is read as normalized time, the elapsed fraction of a state's length, so
 * expected values follow from seconds, length and speed. Nearly all comparisons of moving playback
 * allow a small tolerance, while values held at an end or by a pause are compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/render/Animator.h"
#include "support/EngineFixture.h"

namespace {

using eng::Animator;
using eng::AnimatorConditionMode;
using eng::AnimatorParameterType;

class AnimatorTest : public test::EngineTest {
protected:
    // The object's name matters: the log messages checked for bad calls contain "anim". Each call
    // makes a separate animator.
    Animator& Make() { return eng::GameObject::Create("anim").AddComponent<Animator>(); }
};

TEST_F(AnimatorTest, StatesAdvanceWithGameTimeLoopingOrHolding) {
    Animator& a = Make();
    a.AddState("Idle", 2.0f, true);
    a.AddState("Door", 0.5f, false);
    EXPECT_TRUE(a.GetCurrentState().IsName("Idle"));  // the first state is the default
    Advance(1.0);
    // Normalized time keeps counting past 1 in a looping state: 1 s of a 2 s state is 0.5 and 3 s
    // is 1.5, of which cycleTime() keeps the fraction 0.5.
    EXPECT_NEAR(a.GetCurrentState().normalizedTime, 0.5f, 0.02f);
    Advance(2.0);
    EXPECT_NEAR(a.GetCurrentState().normalizedTime, 1.5f, 0.02f);
    EXPECT_NEAR(a.GetCurrentState().cycleTime(), 0.5f, 0.02f);

    a.Play("Door");
    Advance(0.25);
    EXPECT_NEAR(a.GetCurrentState().normalizedTime, 0.5f, 0.04f);
    Advance(1.0);
    EXPECT_EQ(a.GetCurrentState().normalizedTime, 1.0f);  // holds at the end

    eng::Time::timeScale = 0.0f;
    // The third argument is the normalized start. Scaled time stands still, so it remains exactly
    // 0.25; in unscaled time 0.125 s of the 0.5 s state then adds another 0.25.
    a.Play("Door", 0, 0.25f);
    Advance(1.0);
    EXPECT_EQ(a.GetCurrentState().normalizedTime, 0.25f);
    a.unscaledTime = true;  // menus move while the game is paused
    Advance(0.125);
    EXPECT_NEAR(a.GetCurrentState().normalizedTime, 0.5f, 0.04f);
}

// The door: float parameter "speed" drives the state; -1 closes it, holding shut at 0.
TEST_F(AnimatorTest, SpeedParameterAndControllerSpeedRunBackwards) {
    Animator& a = Make();
    a.AddParameter("speed", AnimatorParameterType::Float);
    // The state reads its speed from the named parameter as it plays, so a later SetFloat changes
    // direction without a new Play.
    a.AddState("Door", 1.0f).speedParameter = "speed";
    a.SetFloat("speed", 1.0f);
    Advance(0.5);
    EXPECT_NEAR(a.GetCurrentState().normalizedTime, 0.5f, 0.02f);
    a.SetFloat("speed", -1.0f);
    Advance(0.25);
    EXPECT_NEAR(a.GetCurrentState().normalizedTime, 0.25f, 0.03f);
    Advance(1.0);
    // Backward playback without looping stops at exactly 0: only 0.25 was left when a whole second
    // was played.
    EXPECT_EQ(a.GetCurrentState().normalizedTime, 0.0f);
    a.SetFloat("speed", 1.0f);
    // The animator's speed multiplies the state's: 1 * -2 over 0.25 s moves a 1 s state back by
    // 0.5, from 1.0 to 0.5.
    a.speed = -2.0f;
    a.Play("Door", 0, 1.0f);
    Advance(0.25);
    EXPECT_NEAR(a.GetCurrentState().normalizedTime, 0.5f, 0.04f);
}

TEST_F(AnimatorTest, CrossFadeBlendsForItsDurationInSeconds) {
    Animator& a = Make();
    a.AddState("Walk", 1.0f, true);
    a.AddState("Sit", 2.0f, false);
    a.CrossFade("Sit", 0.5f);
    EXPECT_TRUE(a.IsInTransition());
    Advance(0.25);
    // Until the fade ends, the state being left still counts as the current one and the target as
    // the next; halfway through 0.5 s the weight is 0.5.
    EXPECT_TRUE(a.GetCurrentState().IsName("Walk"));
    EXPECT_TRUE(a.GetNextState().IsName("Sit"));
    EXPECT_NEAR(a.GetTransitionWeight(), 0.5f, 0.05f);
    Advance(0.3);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_TRUE(a.GetCurrentState().IsName("Sit"));
    EXPECT_NEAR(a.GetCurrentState().normalizedTime, 0.55f / 2.0f, 0.03f);  // it played during the fade
    a.CrossFade("Sit", 0.5f);  // already there: keeps going
    EXPECT_FALSE(a.IsInTransition());
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndConsumeTriggers) {
    Animator& a = Make();
    a.AddParameter("BoolOn", AnimatorParameterType::Bool);
    a.AddParameter("hit", AnimatorParameterType::Trigger);
    a.AddParameter("intVariation", AnimatorParameterType::Int);
    a.AddState("Off", 1.0f, true);
    a.AddState("Wipe", 1.0f, true);
    a.AddState("Flash2", 0.5f, true);
    a.AddState("Hit", 0.2f, false);
    // The fields are source, target, conditions, fade length, whether to wait for an exit time,
    // and that time in normalized units. An empty source matches any state. "Wipe" to "Off" waits
    // for 1.0, the end of the cycle, while "Hit" to "Off" has no condition and goes as soon as its
    // 0.2 s are over.
    a.AddTransition({"Off", "Wipe", {{"BoolOn", AnimatorConditionMode::If, 0}}, 0.0f, false, 1.0f});
    a.AddTransition({"Wipe", "Off", {{"BoolOn", AnimatorConditionMode::IfNot, 0}}, 0.0f, true, 1.0f});
    a.AddTransition({"", "Flash2", {{"intVariation", AnimatorConditionMode::Equals, 2}}, 0.0f, false, 1.0f});
    a.AddTransition({"", "Hit", {{"hit", AnimatorConditionMode::If, 0}}, 0.0f, false, 1.0f});
    a.AddTransition({"Hit", "Off", {}, 0.0f, true, 1.0f});

    a.SetBool("BoolOn", true);
    Frame();
    EXPECT_TRUE(a.GetCurrentState().IsName("Wipe"));
    a.SetBool("BoolOn", false);
    Advance(0.5);
    EXPECT_TRUE(a.GetCurrentState().IsName("Wipe"));  // finishes its sweep first
    Advance(0.6);
    EXPECT_TRUE(a.GetCurrentState().IsName("Off"));

    a.SetInteger("intVariation", 2);
    Frame();
    EXPECT_TRUE(a.GetCurrentState().IsName("Flash2"));
    Advance(1.0);
    EXPECT_TRUE(a.GetCurrentState().IsName("Flash2"));  // an any-state transition does not restart itself
    // Left at 2, the any-state transition to "Flash2" would still hold and pull the animator out
    // of "Hit".
    a.SetInteger("intVariation", 0);

    a.SetTrigger("hit");
    Frame();
    EXPECT_TRUE(a.GetCurrentState().IsName("Hit"));
    Advance(0.3);
    // A trigger that stayed set would send "Off" straight back to "Hit" through the any-state
    // transition.
    EXPECT_TRUE(a.GetCurrentState().IsName("Off"));  // the trigger was used up
}

TEST_F(AnimatorTest, EventsFireWhenPlaybackPassesThemEitherWay) {
    Animator& a = Make();
    a.AddParameter("speed", AnimatorParameterType::Float);
    a.AddState("Wiper", 1.0f, true).speedParameter = "speed";
    a.SetFloat("speed", 1.0f);
    int up = 0, down = 0;
    a.AddEvent("Wiper", 0.25f, [&] { ++up; });
    a.AddEvent("Wiper", 0.75f, [&] { ++down; });
    Advance(2.1);
    // Looping fires events again in each cycle: 2.1 s passes 0.25 and 1.25 for one, 0.75 and 1.75
    // for the other. Going back from 2.1 to 1.6 then crosses only 1.75.
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, 2);
    a.SetFloat("speed", -1.0f);
    Advance(0.5);  // from 0.1 of the third cycle back to 0.6 of the second
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, 3);

    // An event that plays another state stops the rest of that step's events.
    Animator& b = Make();
    b.AddState("A", 1.0f);
    b.AddState("B", 1.0f);
    int later = 0;
    b.AddEvent("A", 0.1f, [&] { b.Play("B"); });
    b.AddEvent("A", 0.2f, [&] { ++later; });
    // One direct step of 0.5 s covers both events at 0.1 and 0.2, so the second is skipped because
    // of the state change and not because time fell short. Advancing by frames could put them in
    // different steps.
    b.Step(0.5f);
    EXPECT_TRUE(b.GetCurrentState().IsName("B"));
    EXPECT_EQ(later, 0);
}

TEST_F(AnimatorTest, UnknownNamesAndWrongTypesChangeNothing) {
    Animator& a = Make();
    a.AddParameter("multiplier", AnimatorParameterType::Float);
    a.AddState("Gate", 1.0f);
    a.AddState("Dashboard", 1.0f, false, 3);  // no such layer: goes to layer 0
    EXPECT_TRUE(log.Contains("animator anim: no layer 3"));
    Advance(0.5);
    a.Play("Nope");
    EXPECT_TRUE(log.Contains("animator anim: no state Nope to play"));
    EXPECT_TRUE(a.GetCurrentState().IsName("Gate"));
    // The half second already played is kept, so the failed Play did not restart the state.
    EXPECT_GT(a.GetCurrentState().normalizedTime, 0.4f);
    a.Play("Gate", 7);
    EXPECT_TRUE(log.Contains("animator anim: Play on missing layer 7"));

    a.SetBool("multiplier", true);
    EXPECT_TRUE(log.Contains("animator anim: SetBool of float parameter multiplier"));
    a.SetFloat("FloatMultiplier", 1.0f);
    EXPECT_TRUE(log.Contains("animator anim: SetFloat of unknown parameter FloatMultiplier"));
    EXPECT_EQ(a.GetFloat("FloatMultiplier"), 0.0f);
    // The rejected SetBool left the parameter a float that can still be set.
    a.SetFloat("multiplier", -1.0f);
    EXPECT_EQ(a.GetFloat("multiplier"), -1.0f);
}

TEST_F(AnimatorTest, LayersPlayIndependently) {
    Animator& a = Make();
    // Layer 0 exists without being added; the returned index is what the later calls use to
    // address the new layer.
    int top = a.AddLayer("Upper", 0.5f);
    a.AddState("Walk", 1.0f, true);
    a.AddState("Wave", 0.5f, true, top);
    EXPECT_EQ(a.GetLayerIndex("Upper"), top);
    EXPECT_EQ(a.GetLayerWeight(top), 0.5f);
    Advance(0.25);
    EXPECT_NEAR(a.GetCurrentState(0).normalizedTime, 0.25f, 0.02f);
    // The same 0.25 s is half of the 0.5 s state. The layer's weight of 0.5 does not slow its
    // playback.
    EXPECT_NEAR(a.GetCurrentState(top).normalizedTime, 0.5f, 0.04f);
    a.Play("Wave", top, 0.0f);
    EXPECT_NEAR(a.GetCurrentState(0).normalizedTime, 0.25f, 0.02f);
}

}  // namespace
